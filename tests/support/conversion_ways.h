// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <string>

#include "conversion/export_file.h"
#include "conversion/streaming/conversion_pieces.h"

namespace eleves::test {

// Many pieces on several threads, even for a small export.
constexpr ConversionPieces kTinyPieces{64, 3, 0};
// The same export read in order on this thread.
constexpr ConversionPieces kInOrder{64, 1, 0};

// The export in a file, read as a pipe is: in order, with no size known.
inline ExportFile asPipe(const std::string& path)
{
    ExportFile file = openExportFile(path);
    file.size.reset();
    return file;
}

}  // namespace eleves::test
