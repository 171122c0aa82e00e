// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace shell {

// The instruction shown in the help window: plain Russian text with hard
// line breaks and one blank line between its five sections.
QString helpText();

} // namespace shell
