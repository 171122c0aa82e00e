// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gallery.h"

#include "cards/cardwindow.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Makes a card window, selects card `number` in the combo box named "cboKart", then calls
// loadCard(). The index is the number minus one, so card 7 is index 6. The selection is made
// before loadCard() runs.
cards::CardWindow *withCard(int number)
{
    auto *window = new cards::CardWindow;
    window->findChild<QComboBox *>(QStringLiteral("cboKart"))->setCurrentIndex(number - 1);
    window->loadCard();
    return window;
}

// Writes the lines into consecutive fields starting at field 2. With three lines, the first goes
// to field(2) and the third to field(4). An empty QString in the list leaves that field blank
// while later lines keep their places.
void write(cards::CardWindow *window, const QStringList &lines)
{
    for (int i = 0; i < lines.size(); ++i)
        window->field(2 + i)->setText(lines[i]);
}

// Calls tick() `count` times in a row. For example, 83 calls stand in for 83 ticks of the card's
// clock.
void ticks(cards::CardWindow *window, int count)
{
    for (int i = 0; i < count; ++i)
        window->tick();
}

// Each Register object runs during static initialization, so its scene is in gallery::scenes()
// before main() walks the list.
const gallery::Register noCard(QStringLiteral("cards-no-card"), [] { return new cards::CardWindow; });

const gallery::Register inProgress(QStringLiteral("cards-in-progress"), [] {
    cards::CardWindow *window = withCard(7);
    write(window, {QString::fromUtf16(u"x·3=54:3"), QStringLiteral("x·3=18"), QStringLiteral("x=18:3")});
    // Field 13 is set on its own, apart from fields 2 to 4 that write() filled just above.
    window->field(13)->setText(QStringLiteral("54:3=18"));
    ticks(window, 83);
    return window;
});

const gallery::Register reviewed(QStringLiteral("cards-reviewed"), [] {
    cards::CardWindow *window = withCard(1);
    write(window, {QStringLiteral("x:6=90:15"), QStringLiteral("x:6=6"), QString::fromUtf16(u"x=6·6"),
                   QStringLiteral("x=36"), QString::fromUtf16(u"15·(36:6)=90"), QStringLiteral("92:x=19:76"),
                   QStringLiteral("92:x=4"), QStringLiteral("x=92:4"), QStringLiteral("23"), QString(),
                   QStringLiteral("32")});
    ticks(window, 125);
    // checkCard() comes after the lines and the ticks, so the reviewed state is drawn with all of
    // them in place.
    window->checkCard();
    return window;
});

const gallery::Register reviewedLongLines(QStringLiteral("cards-reviewed-64"), [] {
    cards::CardWindow *window = withCard(64);
    write(window, {QString::fromUtf16(u"30·x=1000-400"), QString::fromUtf16(u"30·x=600"), QStringLiteral("x=600:30"),
                   QStringLiteral("x=20"), QString::fromUtf16(u"400+(30·20)=1000"), QStringLiteral("x-380=2000:50"),
                   QStringLiteral("x-380=40"), QStringLiteral("x=40+380"), QStringLiteral("x=420"),
                   QString::fromUtf16(u"(420-380)·50=2000"), QStringLiteral("2100")});
    ticks(window, 3671);
    window->checkCard();
    return window;
});

} // namespace
