// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

namespace trainer {

// Whether an entry's text is the same number as the answer: "7", "07", "7." and "7.0" all equal
// 7. An entry that holds no digit ("", "-", ".", "-.") is no answer and matches nothing, not
// even 0.
bool entryMatches(QStringView text, long long answer);

// The pupil's entry on the terminal: digits, decimal points and a leading minus sign, at most
// eleven characters, built only at its end by the terminal's keys.
class AnswerEntry
{
public:
    static constexpr int maxLength = 11;

    const QString &text() const { return m_text; }
    void clear() { m_text.clear(); }

    // A digit is appended while the entry holds at most 9 characters.
    void pressDigit(int digit);
    // "0." on an empty entry; otherwise "." unless the entry already ends with one.
    void pressPoint();
    // Removes the last character.
    void pressClear();
    // "-" only on an empty entry.
    void pressMinus();

    // The entry read as a number (leading minus, digits, one decimal point; 0 without digits).
    double value() const;
    // Whether the entry is the same number as the answer (see entryMatches).
    bool matches(long long answer) const { return entryMatches(m_text, answer); }

private:
    QString m_text;
};

} // namespace trainer
