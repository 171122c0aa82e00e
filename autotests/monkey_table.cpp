// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "monkey_table.h"

namespace monkey {

Rules::Rules(QString window, Sink sink)
    : m_window(std::move(window))
    , m_sink(std::move(sink))
{
}

// Passes the text to the sink untouched; expect and expectText put the window's name in front
// themselves.
void Rules::fail(const QString &rule) const { m_sink(rule); }

void Rules::expect(bool condition, const char *rule) const
{
    if (!condition)
        fail(m_window + QStringLiteral(": ") + QString::fromUtf8(rule));
}

void Rules::expectText(const QString &actual, const QString &wanted, const char *control) const
{
    if (actual == wanted)
        return;
    // Only the report cuts both texts to 60 characters; the comparison above uses them whole.
    fail(QStringLiteral("%1: %2 reads «%3», should read «%4»")
             .arg(m_window, QString::fromLatin1(control), actual.left(60), wanted.left(60)));
}

WindowTable::WindowTable(QWidget *window_, Rules rules_, Figures &figures_)
    : window(window_)
    , rules(std::move(rules_))
    , figures(figures_)
{
}

WindowTable::~WindowTable() = default;

void missingControl(const QWidget *window, const char *name)
{
    // qFatal ends the process, so child() can hand back what it found without checking it again.
    qFatal("monkey: %s has no %s", qPrintable(window->objectName()), name);
}

QString spaced(qint64 value) { return QLatin1Char(' ') + QString::number(value); }

QString clockOf(qint64 seconds)
{
    // Whole minutes, then the remaining seconds: 65 gives " 1 мин. 5 сек.", and 59 gives " 0 мин.
    // 59 сек.".
    return spaced(seconds / 60) + QStringLiteral(" мин.") + spaced(seconds % 60) + QStringLiteral(" сек.");
}

} // namespace monkey
