// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/application.h"

#include "ui/accessibility.h"
#include "ui/crispstyle.h"
#include "ui/raster.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QTranslator>

namespace gui {

void installFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"),
                                QStringLiteral("DejaVu Sans Mono")});
    // TeX Gyre Bonum looks alike but has no Cyrillic, so it is not offered.
    QFont::insertSubstitutions(QStringLiteral("Bookman Old Style"),
                               {QStringLiteral("URW Bookman"), QStringLiteral("URW Bookman L"),
                                QStringLiteral("DejaVu Serif")});
}

QIcon programIcon()
{
    // The build renders the SVG icon at the usual sizes; drawing it at start-up would cost more
    // than the whole main window.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128}) {
        const QImage image = readRaster(QStringLiteral(":/raster/assets/icon-%1.raw").arg(size));
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon.isNull() ? QIcon(QStringLiteral(":/assets/icon.svg")) : icon;
}

void initApplication(QApplication &app)
{
    static bool done = false;
    if (done)
        return;
    done = true;

    app.setQuitOnLastWindowClosed(false);
    // Frames and lines whole and even at fractional scale factors too.
    app.setStyle(new CrispStyle);
    installFontSubstitutes();
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    app.setFont(font);

    // The toolkit's own texts (standard buttons, text field menus) in Russian.
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
    else
        delete translator;

    app.setWindowIcon(programIcon());

    // Russian names and descriptions for screen readers, also where the toolkit has none.
    installAccessibility();
}

} // namespace gui
