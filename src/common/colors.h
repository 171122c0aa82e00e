// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>

// The program's named colours.
namespace common::colors {

inline constexpr QRgb darkBlue = qRgb(0, 0, 192);
inline constexpr QRgb blue = qRgb(0, 0, 255);
inline constexpr QRgb red = qRgb(255, 0, 0);
inline constexpr QRgb green = qRgb(0, 255, 0);
inline constexpr QRgb black = qRgb(0, 0, 0);
inline constexpr QRgb verdictGreen = qRgb(77, 125, 82);

} // namespace common::colors
