// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <functional>
#include <string_view>

#include "conversion/file_path.h"
#include "conversion/input_lines.h"

namespace eleves {

// The load command's work once its dialog is confirmed, whichever window runs
// it: both text areas emptied (`showRows` with no rows), the export loaded into
// `lines`, converted, and its rows with the two test rows shown. A failure ends
// it where it stands, and is thrown on: a failed load leaves both areas empty,
// a failed conversion shows the rows made before it.
void loadAndConvert(InputLines& lines, const FilePath& exportName, const std::function<void(std::string_view)>& showRows);

}  // namespace eleves
