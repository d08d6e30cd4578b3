// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <string_view>

namespace eleves {

// What a screen reader calls the controls that have no caption of their own:
// the rows area, in both windows.
inline constexpr std::u16string_view kRowsAreaName = u"Lignes du fichier élèves";
// What it calls a button's action, as the system does in French.
inline constexpr std::u16string_view kPressActionName = u"Appuyer";

}  // namespace eleves
