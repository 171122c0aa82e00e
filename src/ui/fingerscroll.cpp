// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fingerscroll.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QScroller>
#include <QScrollerProperties>

#include <cmath>

namespace gui {

namespace {

// A plain text box counts its scroll bar in lines, while the scroller moves the content in
// pixels: left to the toolkit, the text would run a whole line per pixel of the finger's way.
// This filter on the viewport speaks pixels to the scroller and lines to the scroll bar.
//
// The toolkit also turns the finger into a mouse for the text box, whose moves would select
// text while the finger scrolls; the filter drops those moves and keeps the press and release,
// so a tap still places the caret as a click does.
//
// The filter belongs to the viewport and keeps no pointer to the text box. The viewport outlives
// the text box's own part of the object: QWidget's destructor deletes the children after the
// destructors of QPlainTextEdit and QAbstractScrollArea have run, and the viewport still gets
// events while it goes (its scroller leaves it as a child, for one). So the text box is looked
// up through the viewport's parent on every event, by a cast that fails once the parent is no
// longer a QPlainTextEdit.
class LineScroll : public QObject
{
public:
    explicit LineScroll(QWidget *viewport)
        : QObject(viewport)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            return mouse->pointingDevice() && mouse->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
        }
        case QEvent::ScrollPrepare:
        case QEvent::Scroll:
            break;
        default:
            return false;
        }
        auto *edit = qobject_cast<QPlainTextEdit *>(watched->parent());
        if (!edit || edit->viewport() != watched)
            return false;
        QScrollBar *bar = edit->verticalScrollBar();
        const qreal line = edit->fontMetrics().lineSpacing();
        if (event->type() == QEvent::ScrollPrepare) {
            auto *prepare = static_cast<QScrollPrepareEvent *>(event);
            prepare->setViewportSize(QSizeF(edit->viewport()->size()));
            prepare->setContentPosRange(QRectF(0, 0, 0, bar->maximum() * line));
            prepare->setContentPos(QPointF(0, bar->value() * line));
            prepare->accept();
            return true;
        }
        const auto *scroll = static_cast<QScrollEvent *>(event);
        bar->setValue(int(std::lround(scroll->contentPos().y() / line)));
        return true;
    }
};

// The gesture that drives the scrollers, registered once for the whole program.
//
// QScroller::grabGesture() registers a new recognizer with the application's gesture manager on
// every call, and both QScroller::ungrabGesture() and the scroller's destructor (when its widget
// goes) unregister it again. An unregistered recognizer is freed only while gestures it made are
// still alive, and the widget has dropped those just before; so every grab that ends before the
// application leaks its recognizer, whatever the caller does. A recognizer that stays
// registered is freed with the gesture manager when the application object goes. Hence one
// grab, on an object that is never deleted (deleting it would unregister the recognizer), and
// every finger-scrolled viewport grabs that gesture type: the recognizer serves any widget that
// has a scroller. A program has one application object, so one registration is enough.
Qt::GestureType fingerScrollGesture()
{
    static QObject *const anchor = new QObject;
    static const Qt::GestureType type = QScroller::grabGesture(anchor, QScroller::TouchGesture);
    return type;
}

} // namespace

void enableFingerScrolling(QPlainTextEdit *edit)
{
    QWidget *viewport = edit->viewport();
    viewport->installEventFilter(new LineScroll(viewport));
    // What QScroller::grabGesture() does for a widget, with the program's one recognizer.
    QScroller *scroller = QScroller::scroller(viewport);
    viewport->grabGesture(fingerScrollGesture());
    viewport->setAttribute(Qt::WA_AcceptTouchEvents);

    // The text stops at its ends instead of springing back: the box is small and still.
    QScrollerProperties properties = scroller->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    scroller->setScrollerProperties(properties);
}

} // namespace gui
