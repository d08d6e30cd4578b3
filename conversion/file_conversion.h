#pragma once

#include <unistd.h>

#include <cstddef>
#include <optional>
#include <string>

#include "conversion/export_file.h"
#include "conversion/input_lines.h"

namespace eleves {

// Where a conversion's student file goes: the file of that name, created or
// emptied in place, or else an open descriptor such as standard output.
struct StudentFileTarget {
    std::optional<std::string> fileName;
    int descriptor = STDOUT_FILENO;
};

// How a large export is cut up: pieces of this many bytes, converted on this many
// threads at once, for exports of at least `threadsFrom` bytes (below, starting
// threads costs more than it saves).
struct ConversionPieces {
    std::size_t size = std::size_t{1} << 20;
    unsigned threads = 0;  // 0: one per processor, up to 16
    std::size_t threadsFrom = std::size_t{8} << 20;
};

// Converts `source` and writes the student file to `target`: the bytes that
// loading it into InputLines of `capacity`, converting and saving give, with the
// same failures, but without ever holding the export whole. Rows go out as they
// are made when no failure of the export can come any more (a regular file too
// small to exceed the capacity, that is not also the target); otherwise they are
// kept until the export has been read to its end. A read of the export that
// fails throws cannotOpenFailure with its name; the target is opened only once a
// first read has gone well, so that an unreadable export leaves it untouched.
void convertExportFile(const ExportFile& source, const StudentFileTarget& target,
                       std::size_t capacity = InputLines::kDefaultCapacity, ConversionPieces pieces = {});

}  // namespace eleves
