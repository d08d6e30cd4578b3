#pragma once

#include <cstddef>

#include "conversion/export_file.h"
#include "conversion/streaming/streamed_student_file.h"

namespace eleves {

// The size that the regular file `source` takes as the line list holds it: its
// bytes up to its first NUL, each lone break counted as CR LF. Counted in
// pieces, on threads, reading at offsets; nothing is held, and the file's
// position is where it was. Throws ReadError.
std::size_t heldSizeOf(const ExportFile& source, const ConversionPieces& pieces);

}  // namespace eleves
