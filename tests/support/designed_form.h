// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <string_view>

// The main window as its design says it must be, at 96 pixels per inch: what
// both windows' tests, and the check of Unit1.ui, expect. Written here again,
// apart from the table the windows are built from, on purpose.
namespace eleves::test {

struct DesignedRect {
    int left;
    int top;
    int width;
    int height;
};

inline constexpr std::u16string_view kDesignedCaption = u"Transformation export csv ENT vers import \"Talvoro\" ";
// Frame included.
inline constexpr DesignedRect kDesignedBounds{222, 205, 808, 470};
inline constexpr std::u16string_view kDesignedFont = u"MS Sans Serif";
inline constexpr int kDesignedPoints = 8;
// In the client area.
inline constexpr DesignedRect kDesignedLoadButton{136, 56, 177, 22};
inline constexpr DesignedRect kDesignedSaveButton{392, 56, 169, 22};
inline constexpr DesignedRect kDesignedRowsArea{56, 136, 681, 257};
inline constexpr std::u16string_view kDesignedLoadCaption = u"Charger Fichier csv";
inline constexpr std::u16string_view kDesignedSaveCaption = u"Sauver fichier \"élèves\"";

}  // namespace eleves::test
