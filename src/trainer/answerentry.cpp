// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trainer/answerentry.h"

#include "common/text.h"

namespace trainer {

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

bool AnswerEntry::matches(long long answer) const
{
    return !m_text.isEmpty() && value() == static_cast<double>(answer);
}

} // namespace trainer
