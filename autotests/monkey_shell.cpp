// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The monkey's tables of the main window's own windows: the help (frmHelp), whose text never
// changes, and the about window (frmabout2), which has no state; and the main window's quit
// question.

#include "monkey_table.h"

#include <QPlainTextEdit>

namespace monkey {
namespace {

class HelpTable final : public WindowTable
{
public:
    HelpTable(QWidget *w, Rules rules_, Figures &figures_)
        : WindowTable(w, std::move(rules_), figures_)
        , text(child<QPlainTextEdit>(w, "Text1"))
        , contents(text->toPlainText())
    {
    }

    QString fingerprint() const override { return text->toPlainText(); }
    void check(bool) override { rules.expect(text->toPlainText() == contents, "the help text never changes"); }

private:
    QPlainTextEdit *text;
    QString contents; // as the window opened
};

} // namespace

WindowFacts helpWindowFacts()
{
    return {.kind = shell::WindowKind::Help,
            .menuItem = QStringLiteral("mnuHelp"),
            .objectName = QStringLiteral("frmHelp"),
            .table = makeTable<HelpTable>};
}

WindowFacts aboutWindowFacts()
{
    // Nothing in it changes; the checks that hold for every window are all there are.
    return {.kind = shell::WindowKind::About, .menuItem = QStringLiteral("mnuAbout"), .objectName = QStringLiteral("frmabout2")};
}

QuitQuestion quitQuestion()
{
    return {QStringLiteral("frmMain"), QStringLiteral("mnuExit"), QStringLiteral("Арифмик. Тренажер для учащихся 3 класса"),
            QStringLiteral("Вы действительно хотите выйти из программы?")};
}

} // namespace monkey
