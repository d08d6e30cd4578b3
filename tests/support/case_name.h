// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace eleves::test {

// Names each case of a parameterised test after the `name` member of its parameter.
struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& tested) const
    {
        return tested.param.name;
    }
};

}  // namespace eleves::test
