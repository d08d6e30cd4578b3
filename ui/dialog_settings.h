// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <string_view>

namespace eleves {

// What the window's two file dialogs ask for. Each proposes `firstFileName` at
// its first show and, after that, the full path confirmed in it last.
struct DialogSettings {
    // One file type, as a description and a pattern; none lists every file.
    std::u16string_view typeDescription;
    std::u16string_view typePattern;
    // Added to a name typed without extension; empty adds none.
    std::u16string_view defaultExtension;
    std::u16string_view firstFileName;
};

inline constexpr DialogSettings kOpenDialog{};
inline constexpr DialogSettings kSaveDialog{u"csv", u"*.csv", u"csv", u"eleves.csv"};

}  // namespace eleves
