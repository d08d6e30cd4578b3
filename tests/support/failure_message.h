// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <string>

#include "conversion/failure.h"

namespace eleves::test {

// The message of the Failure that `action` raises, or "(no failure)".
template <typename Action>
std::string failureMessage(const Action& action)
{
    try {
        action();
    } catch (const Failure& failure) {
        return failure.what();
    }
    return "(no failure)";
}

}  // namespace eleves::test
