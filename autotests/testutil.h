// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

class QWidget;

namespace testutil {

// What a message box showed when it was answered.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QString> buttonTexts;   // in the box's order
    QString defaultButtonText;
    bool applicationModal = false;
};

// Answers the program's message boxes through the real box: while it lives, every modal
// QMessageBox that appears is recorded and its button for the next queued answer is clicked
// with the mouse. A box that appears with no answer queued is answered No/OK and flagged.
class BoxAnswerer : public QObject
{
    Q_OBJECT

public:
    BoxAnswerer();
    ~BoxAnswerer() override;

    void queue(QMessageBox::StandardButton answer);
    QList<SeenBox> seen;
    int unexpected = 0;

private:
    void poll();
    QList<QMessageBox::StandardButton> m_answers;
    QTimer m_timer;
};

// Clicks a widget with the left mouse button in its middle, as a pupil would.
void click(QWidget *widget);

// A picture (":/assets/x.svg") as sharp as this build can draw it, size logical pixels at the
// device pixel ratio (an image without a ratio of its own): from SVG where the program draws
// SVG, else from the largest raster the build made, smoothly scaled.
QImage sharpPicture(const QString &source, const QSizeF &size, qreal ratio);

// Makes the application ready the way the program does (fonts, translations, icon).
void initApp();

} // namespace testutil
