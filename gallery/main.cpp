// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gallery.h"

#include "ui/application.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTextStream>

#include <cstdio>

namespace gallery {
// The vector is a function-local static, so it is created on the first call. Register objects in
// any translation unit can therefore push into it during static initialization, whatever order the
// files are initialized in.
std::vector<Scene> &scenes()
{
    static std::vector<Scene> all;
    return all;
}
} // namespace gallery

// Usage: cifrograi_gallery OUTPUT_DIR
// Run it with QT_QPA_PLATFORM=offscreen (and QT_SCALE_FACTOR=1.5 or 2 for those sets).
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    gui::initApplication(app);
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("gallery-out");
    QDir().mkpath(outDir);
    // At a device pixel ratio other than 1, the suffix is "@<ratio>x", for example "@1.5x" or
    // "@2x". Scaled runs then write files apart from the plain set.
    const QString suffix = qFuzzyCompare(app.devicePixelRatio(), 1.0)
        ? QString()
        : QStringLiteral("@%1x").arg(app.devicePixelRatio());
    int failures = 0;
    for (const gallery::Scene &scene : gallery::scenes()) {
        QWidget *window = scene.make();
        // A scene that returns null counts as a failure and is skipped.
        if (!window) {
            ++failures;
            continue;
        }
        window->show();
        // Pending events are handled after show() so the window has processed them before grab().
        QApplication::processEvents();
        const QString file = outDir + QLatin1Char('/') + scene.name + suffix + QStringLiteral(".png");
        if (!window->grab().save(file))
            ++failures;
        else
            std::printf("%s\n", qPrintable(file));
        window->hide();
        delete window;
        // Lets events left over from the deleted window run before the next scene is made.
        QApplication::processEvents();
    }
    // The exit status is 1 if any scene failed to produce a window or to save its PNG.
    return failures == 0 ? 0 : 1;
}
