#include "ui/application.h"

#include "ui/accessibility.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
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

void initApplication(QApplication &app)
{
    static bool done = false;
    if (done)
        return;
    done = true;

    app.setQuitOnLastWindowClosed(false);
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

    app.setWindowIcon(QIcon(QStringLiteral(":/assets/icon.svg")));

    // Russian names and descriptions for screen readers, also where the toolkit has none.
    installAccessibility();
}

} // namespace gui
