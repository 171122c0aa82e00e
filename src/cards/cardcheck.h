// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// How the card window judges a card.
namespace cards::check {

// A pupil's line is right only when it is the expected text exactly: same length, same
// characters, case included; nothing is trimmed or read as a number.
bool isRight(const QString &written, const QString &expected);

// "правильно" or "неправильно".
QString verdictText(bool right);

// The score for 0..3 right answers: "0%", "35%", "65%", "100%".
QString scoreText(int rightCount);

} // namespace cards::check
