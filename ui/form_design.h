// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <string_view>

#include "ui/screen_rect.h"

namespace eleves {

// The main window as it is designed, for a screen of 96 pixels per inch, in one
// table: the Win32 window is built from it, the Qt window from Unit1.ui, which
// a test holds to it.

inline constexpr std::u16string_view kFormCaption = u"Transformation export csv ENT vers import \"Talvoro\" ";
// Frame and caption bar included.
inline constexpr ScreenRect kFormBounds{222, 205, 808, 470};
// "MS Sans Serif", 8 points.
inline constexpr std::u16string_view kFormFontName = u"MS Sans Serif";
inline constexpr int kFormFontPoints = 8;

// Places in the client area.
inline constexpr ScreenRect kSpeedButton1Place{136, 56, 177, 22};
inline constexpr ScreenRect kSpeedButton2Place{392, 56, 169, 22};
inline constexpr ScreenRect kMemo2Place{56, 136, 681, 257};
inline constexpr std::u16string_view kSpeedButton1Caption = u"Charger Fichier csv";
inline constexpr std::u16string_view kSpeedButton2Caption = u"Sauver fichier \"élèves\"";

// What the visible controls cover, from the client area's corner: below it, the
// window scrolls them.
inline constexpr int kContentWidth = kMemo2Place.left + kMemo2Place.width;
inline constexpr int kContentHeight = kMemo2Place.top + kMemo2Place.height;

// The pixel density that the layout is drawn for.
inline constexpr int kDesignedDpi = 96;

}  // namespace eleves
