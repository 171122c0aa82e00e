// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QRect>

#include <functional>

// Text widgets that keep a whole line readable in a box that is too small for it at the font
// the form gives: the line is drawn in the largest size, in steps of a quarter point, that fits
// the box, and at the form's size whenever that fits.
namespace gui {

// A one-line label.
class FitLabel : public QLabel
{
    Q_OBJECT

public:
    explicit FitLabel(QWidget *parent = nullptr);

    // The box the text is drawn into.
    QRect textBox() const;
    // The font the current text is drawn in.
    QFont fittedFont() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A one-line field whose text shrinks instead of scrolling out of sight.
class FitLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit FitLineEdit(QWidget *parent = nullptr);

    // The width the text may take before the field would scroll it.
    int textRoom() const;
    // The font the form asked for; font() is this or a smaller size of it.
    QFont baseFont() const { return m_baseFont; }

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refit();

    QFont m_baseFont;
    bool m_fitting = false;
};

// Whether a line set in the font stays inside a box of the given size.
bool lineFits(const QString &text, const QFont &font, const QSize &box, const QPaintDevice *device);

// Whether a text wrapped at its spaces (and at its line breaks) stays inside a box of the given
// size: no word wider than the box, the lines no taller than it together.
bool wrappedTextFits(const QString &text, const QFont &font, const QSize &box, const QPaintDevice *device);

inline constexpr qreal smallestFitSize = 6.0; // points; below this nothing is readable anyway

// The largest size of `font`, not above its own and in steps of a quarter point, at which `fits`
// holds; `smallest` when none does.
QFont shrunkToFit(QFont font, const std::function<bool(const QFont &)> &fits, qreal smallest = smallestFitSize);

} // namespace gui
