// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <optional>
#include <string_view>

#include "conversion/export_file.h"
#include "conversion/file_descriptor.h"
#include "conversion/file_path.h"
#include "conversion/student_file.h"
#include "conversion/system_files.h"

namespace eleves {

// Where a student file goes: the file of that name (see StudentFileWriter), or
// else an open descriptor such as standard output.
struct StudentFileTarget {
    std::optional<FilePath> fileName;
    NativeHandle descriptor = standardOutput();
};

// Whether the target takes the rows at once, as they are written, with no way
// to take them back: a descriptor, a FIFO, a device. A file is left as it was
// until its student file is whole.
bool takesRowsAtOnce(const StudentFileTarget& target);

// Where the rows go, opened once the first of them are there: after a first
// read of the export has gone well, so that an export that cannot be read at
// all creates nothing. Every student file ends with the test rows, which
// close() adds.
class RowsOut {
public:
    // For rows written as they are made.
    static RowsOut asMade(const StudentFileTarget& target) { return RowsOut(target, nullptr); }
    // For rows that come once the export has been read whole: it is closed
    // before the target opens, as where an open export bars every writer
    // (Windows), it bars this program too, and the export may be the target.
    static RowsOut whenRead(const StudentFileTarget& target, ExportFile& source) { return RowsOut(target, &source); }

    void write(std::string_view rows);
    void close();

private:
    RowsOut(const StudentFileTarget& target, ExportFile* closedFirst) : target_(target), closedFirst_(closedFirst) {}

    StudentFileWriter& writer();

    const StudentFileTarget& target_;
    ExportFile* closedFirst_;
    std::optional<StudentFileWriter> writer_;
};

}  // namespace eleves
