// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/application.h"

#include "ui/accessibility.h"
#include "ui/crispstyle.h"
#include "ui/platform.h"
#include "ui/raster.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QTranslator>

namespace gui {

namespace {

struct FormFamily {
    QString family;
    QStringList standIns;
};

// The form families and the installed fonts with the same metrics, best first. TeX Gyre Bonum
// looks like Bookman but has no Cyrillic, so it is not offered.
const QList<FormFamily> &formFamilies()
{
    static const QList<FormFamily> families{
        {QStringLiteral("MS Sans Serif"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Courier New"),
         {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"), QStringLiteral("DejaVu Sans Mono")}},
        {QStringLiteral("Bookman Old Style"),
         {QStringLiteral("URW Bookman"), QStringLiteral("URW Bookman L"), QStringLiteral("DejaVu Serif")}},
    };
    return families;
}

// The stand-in to name before a form family that the system has a font of its own for; empty
// where the family is not installed (the substitutes then apply) or no stand-in is.
QString standInBefore(const QString &family)
{
    static QHash<QString, QString> decided;
    const auto known = decided.constFind(family);
    if (known != decided.cend())
        return *known;
    QString standIn;
    for (const FormFamily &form : formFamilies()) {
        if (form.family != family || !QFontDatabase::hasFamily(family))
            continue;
        for (const QString &candidate : form.standIns) {
            if (QFontDatabase::hasFamily(candidate)) {
                standIn = candidate;
                break;
            }
        }
    }
    decided.insert(family, standIn);
    return standIn;
}

} // namespace

void installFontSubstitutes()
{
    for (const FormFamily &form : formFamilies())
        QFont::insertSubstitutions(form.family, form.standIns);
}

bool preferStandIn(QFont &font)
{
    const QStringList families = font.families();
    if (families.isEmpty())
        return false;
    const QString standIn = standInBefore(families.constFirst());
    if (standIn.isEmpty())
        return false;
    font.setFamilies(QStringList{standIn} + families);
    return true;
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
    registerBundledFonts();
    installFontSubstitutes();
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    preferStandIn(font);
    app.setFont(font);

    // The toolkit's own texts (standard buttons, text field menus) in Russian.
    auto *translator = new QTranslator(&app);
    bool loaded = false;
    for (const QString &folder : translationFolders()) {
        if ((loaded = translator->load(QStringLiteral("qtbase_ru"), folder)))
            break;
    }
    if (loaded)
        app.installTranslator(translator);
    else
        delete translator;

    app.setWindowIcon(programIcon());

    // Russian names and descriptions for screen readers, also where the toolkit has none.
    installAccessibility();
}

} // namespace gui
