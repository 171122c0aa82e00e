// SPDX-FileCopyrightText: 2026 The Cifrograi developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "testmode/testquestion.h"

#include <array>

namespace testmode {

inline constexpr int variantCount = 10;

// The ten test variants, variant 1 first; each holds its ten questions in the order they are asked.
extern const std::array<TestVariant, variantCount> testBank;

// The ten questions of a variant (1..10).
const TestVariant &variantQuestions(int variant);

} // namespace testmode
