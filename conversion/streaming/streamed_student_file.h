// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>

#include "conversion/export_file.h"
#include "conversion/input_lines.h"
#include "conversion/line_tally.h"
#include "conversion/streaming/conversion_pieces.h"
#include "conversion/streaming/rows_out.h"

namespace eleves {

// Converts `source` and writes its student file to `target`: the bytes that
// loading it into InputLines of `capacity`, converting and saving give, with the
// same failures, but without ever holding the export whole. Rows go out as they
// are made when no failure of the export can come any more (a regular file too
// small to exceed the capacity, that is not also the target); otherwise they are
// kept until the export has been read to its end. A read of the export that
// fails throws cannotOpenFailure with its name; the target is opened only once a
// first read has gone well, so that an unreadable export leaves it untouched.
// The export is closed once read whole, before the rows go out.
// What it kept and passed over goes to `tally`, if there is one.
void streamStudentFile(ExportFile source, const StudentFileTarget& target,
                       std::size_t capacity = InputLines::kLargestCapacity, ConversionPieces pieces = {},
                       LineTally* tally = nullptr);

}  // namespace eleves
