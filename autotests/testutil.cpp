// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testutil.h"

#include "ui/application.h"
#include "ui/raster.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QPainter>
#include <QTest>
#if CIFROGRAI_SVG
#include <QSvgRenderer>
#endif

namespace testutil {

// Draws `source` at `size` times `ratio` device pixels onto a transparent image. With SVG support
// it renders the vector picture. Otherwise it loads raster variant 3 of the source and
// smooth-scales it to the exact pixel size, ignoring aspect ratio.
QImage sharpPicture(const QString &source, const QSizeF &size, qreal ratio)
{
    const QSize pixels = (size * ratio).toSize();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
#if CIFROGRAI_SVG
    QSvgRenderer(source).render(&painter, QRectF(QPointF(0, 0), size * ratio));
#else
    painter.drawImage(QPointF(0, 0), gui::readRaster(gui::rasterPath(source, 3)).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
#endif
    return image;
}

BoxAnswerer::BoxAnswerer()
{
    // An interval of 0 makes `poll` run on every pass of the event loop, so a modal box opened by
    // a test is answered while that box's own loop runs.
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &BoxAnswerer::poll);
    m_timer.start();
}

BoxAnswerer::~BoxAnswerer() = default;

void BoxAnswerer::queue(QMessageBox::StandardButton answer)
{
    m_answers.append(answer);
}

// Records every visible modal message box, then answers it with the next queued answer. With none
// queued it counts an unexpected box and picks No if present, else Ok. A box without the chosen
// button is counted again and gets its first button clicked.
void BoxAnswerer::poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    SeenBox record;
    record.title = box->windowTitle();
    record.text = box->text();
    record.icon = box->icon();
    for (QAbstractButton *button : box->buttons())
        record.buttonTexts.append(button->text());
    if (box->defaultButton())
        record.defaultButtonText = box->defaultButton()->text();
    record.applicationModal = box->windowModality() == Qt::ApplicationModal;
    seen.append(record);

    QMessageBox::StandardButton answer;
    if (!m_answers.isEmpty()) {
        answer = m_answers.takeFirst();
    } else {
        ++unexpected;
        answer = box->button(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    }
    QAbstractButton *button = box->button(answer);
    if (!button) {
        ++unexpected;
        button = box->buttons().constFirst();
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

void click(QWidget *widget)
{
    // Clicks the centre of the widget with the left button and no modifiers.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void initApp()
{
    gui::initApplication(*qApp);
}

} // namespace testutil
