// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <string_view>

namespace eleves {

// Whether a profile field that is not "Eleve" becomes it once letter case,
// accents (Windows-1252 or UTF-8, composed or not) and the blanks, tabs and
// quotation marks around it are set aside: a line that was most likely meant
// as a pupil's. The conversion still takes "Eleve" alone; this only tells
// people what it passed over.
bool isNearPupilProfile(std::string_view profile);

}  // namespace eleves
