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
class LineScroll : public QObject
{
public:
    explicit LineScroll(QPlainTextEdit *edit)
        : QObject(edit)
        , m_edit(edit)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_edit->viewport())
            return false;
        QScrollBar *bar = m_edit->verticalScrollBar();
        const qreal line = m_edit->fontMetrics().lineSpacing();
        if (event->type() == QEvent::ScrollPrepare) {
            auto *prepare = static_cast<QScrollPrepareEvent *>(event);
            prepare->setViewportSize(QSizeF(m_edit->viewport()->size()));
            prepare->setContentPosRange(QRectF(0, 0, 0, bar->maximum() * line));
            prepare->setContentPos(QPointF(0, bar->value() * line));
            prepare->accept();
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            return mouse->pointingDevice() && mouse->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
        }
        if (event->type() == QEvent::Scroll) {
            const auto *scroll = static_cast<QScrollEvent *>(event);
            bar->setValue(int(std::lround(scroll->contentPos().y() / line)));
            return true;
        }
        return false;
    }

private:
    QPlainTextEdit *m_edit;
};

} // namespace

void enableFingerScrolling(QPlainTextEdit *edit)
{
    QWidget *viewport = edit->viewport();
    viewport->installEventFilter(new LineScroll(edit));
    QScroller::grabGesture(viewport, QScroller::TouchGesture);

    // The text stops at its ends instead of springing back: the box is small and still.
    QScrollerProperties properties = QScroller::scroller(viewport)->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    QScroller::scroller(viewport)->setScrollerProperties(properties);
}

} // namespace gui
