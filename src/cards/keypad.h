// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>
#include <QString>

// The rules of the card window's on-screen keypad, apart from any widget. Fields are known by
// their numbers: 2..6 the lines of equation 1, 7..11 those of equation 2, 12 the problem's
// answer, 13 the scratch line; 0 means that no field is active yet.
namespace cards::keypad {

inline constexpr int noField = 0;
inline constexpr int firstField = 2;
inline constexpr int lastField = 13;
inline constexpr int problemAnswerField = 12;
inline constexpr int scratchField = 13;
inline constexpr int characterKeyCount = 18;

bool isField(int field);

// Most characters the field holds; the scratch line has no limit (INT_MAX).
int fieldLimit(int field);

// The character written by cmdDig(index), 0..17: the digits, then ( ) : · - + x =.
QChar keyCharacter(int index);

// The text after a character key: the character appended at the end, and the whole cut to the
// limit, so a full field stays as it was.
QString withKey(const QString &text, QChar character, int limit);

// The text after "C": one character fewer at the end; an empty text stays empty.
QString withoutLast(const QString &text);

// The field "tab" moves to: the next number, and from the scratch line back to field 2.
int nextField(int field);

} // namespace cards::keypad
