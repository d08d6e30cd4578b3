// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <string>

namespace eleves {

// The program's title, from the name of its file: the text of its taskbar entry
// and the caption of every failure box.
const std::wstring& programTitle();

}  // namespace eleves
