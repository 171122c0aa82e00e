// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/fittext.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace gui {
namespace {

// The amount shrunkToFit lowers the point size by on each try: a 12 pt font that first fits at
// 11.25 pt is tried at 12, 11.75, 11.5 and 11.25.
constexpr qreal kStep = 0.25; // points

} // namespace

// The font is tested at its own size before any step, so a text that already fits keeps its size.
// Otherwise the size drops by kStep until fits holds or one more step would go below smallest. For
// example, 10 pt with smallest 6 tries 10, 9.75 and so on down to 6, and returns 6 if nothing
// fits, because 5.75 is below the limit. A font that starts below smallest comes back unchanged.
QFont shrunkToFit(QFont font, const std::function<bool(const QFont &)> &fits, qreal smallest)
{
    qreal size = font.pointSizeF();
    while (!fits(font) && size - kStep >= smallest) {
        size -= kStep;
        font.setPointSizeF(size);
    }
    return font;
}

bool wrappedTextFits(const QString &text, const QFont &font, const QSize &box, const QPaintDevice *device)
{
    const QFontMetricsF metrics(font, device);
    // The layout rectangle is the box's width and a practically unbounded height, so only the
    // width decides where lines wrap. A word too long to break then shows up as a bounding width
    // wider than the box.
    const QRectF taken = metrics.boundingRect(QRectF(0, 0, box.width(), 1e6), Qt::TextWordWrap, text);
    // Rounding up makes a width of 100.2 count as 101, so it fails in a 100-pixel box instead of
    // being clipped by a fraction of a pixel.
    return std::ceil(taken.width()) <= box.width() && std::ceil(taken.height()) <= box.height();
}

bool lineFits(const QString &text, const QFont &font, const QSize &box, const QPaintDevice *device)
{
    const QFontMetricsF metrics(font, device);
    // Italic glyphs lean out beyond their advance; count the ink as well.
    const qreal width = std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right());
    // The height is the font's full line height, not the ink of these particular glyphs, so a line
    // of lower-case letters needs as much room as any other line.
    return std::ceil(width) <= box.width() && std::ceil(metrics.height()) <= box.height();
}

FitLabel::FitLabel(QWidget *parent)
    : QLabel(parent)
{
}

QRect FitLabel::textBox() const
{
    const int m = margin();
    // The label's margin() comes off each side of the contents rectangle: a 100x30 rectangle with
    // margin 4 leaves a 92x22 box.
    return contentsRect().adjusted(m, m, -m, -m);
}

// The fit is worked out again on every call from the label's own font, with nothing cached, so a
// new text, font or size takes effect at the next paint.
QFont FitLabel::fittedFont() const
{
    const QString line = text();
    const QSize box = textBox().size();
    return shrunkToFit(font(), [&](const QFont &f) { return lineFits(line, f, box, this); });
}

// QLabel's own drawing is replaced completely. TextSingleLine keeps the text on the one line that
// lineFits measured.
void FitLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(fittedFont());
    style()->drawItemText(&painter, textBox(), int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          text(), foregroundRole());
}

FitLineEdit::FitLineEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_baseFont(font())
{
    connect(this, &QLineEdit::textChanged, this, &FitLineEdit::refit);
}

int FitLineEdit::textRoom() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    QRect room = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    room = room.marginsRemoved(textMargins());
    // QLineEdit keeps two pixels free on either side and one for the caret.
    return room.width() - 2 * 2 - 1;
}

void FitLineEdit::changeEvent(QEvent *event)
{
    // m_fitting tells refit's own setFont apart from a font set from outside. Without it, the
    // shrunken font would become the base, and the text could never grow back once it had shrunk.
    if (event->type() == QEvent::FontChange && !m_fitting) {
        m_baseFont = font();
        refit();
    }
    QLineEdit::changeEvent(event);
}

void FitLineEdit::resizeEvent(QResizeEvent *event)
{
    // The base class handles the new size first, so textRoom measures the field at its new width.
    QLineEdit::resizeEvent(event);
    refit();
}

// Each fit starts again from m_baseFont, so a wider field or a shorter text lets the font grow
// back. Only the width is checked, against textRoom.
void FitLineEdit::refit()
{
    const QString line = text();
    const int room = textRoom();
    const QFont fitted = shrunkToFit(m_baseFont, [&](const QFont &f) {
        return std::ceil(QFontMetricsF(f, this).horizontalAdvance(line)) <= room;
    });
    // Skipping an unchanged font avoids a FontChange event and a relayout on every keystroke that
    // keeps the same size.
    if (fitted == font())
        return;
    // setFont delivers FontChange to changeEvent before it returns, so the flag must already be
    // set at that point.
    m_fitting = true;
    setFont(fitted);
    m_fitting = false;
}

} // namespace gui
