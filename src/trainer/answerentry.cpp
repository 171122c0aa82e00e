// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trainer/answerentry.h"

#include "common/text.h"

#include <algorithm>

namespace trainer {

bool entryMatches(QStringView text, long long answer)
{
    // The shared reader takes a text without digits for 0, as the card selector needs; here
    // such an entry is no answer at all.
    const bool holdsDigit = std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return holdsDigit && common::readNumber(text) == static_cast<double>(answer);
}

void AnswerEntry::pressDigit(int digit)
{
    if (digit < 0 || digit > 9 || m_text.size() >= 10)
        return;
    m_text += QChar(u'0' + digit);
}

void AnswerEntry::pressPoint()
{
    if (m_text.isEmpty())
        m_text = QStringLiteral("0.");
    else if (!m_text.endsWith(u'.') && m_text.size() < maxLength)
        m_text += u'.';
}

void AnswerEntry::pressClear()
{
    m_text.chop(1);
}

void AnswerEntry::pressMinus()
{
    if (m_text.isEmpty())
        m_text = QStringLiteral("-");
}

double AnswerEntry::value() const
{
    return common::readNumber(m_text);
}

} // namespace trainer
