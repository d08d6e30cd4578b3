// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "conversion/file_descriptor.h"
#include "conversion/file_path.h"
#include "conversion/system_files.h"

namespace eleves {

// An export open for reading, and what its opening told of it.
struct ExportFile {
    // The name it was opened by, as the user gave it: "-" for standard input.
    FilePath name;
    // Owned for a file opened by name; standard input is borrowed.
    FileDescriptor descriptor;
    // A regular file is read for the size it had when it was opened, from
    // `offset` on (where standard input stood); a pipe or a device has no such
    // size and is read to its end.
    std::optional<std::size_t> size;
    std::size_t offset = 0;
    // What the system told of it when it was opened.
    FileFacts opened;
};

// Opens the existing file `fileName` for reading. Throws cannotOpenFailure when
// it cannot be, or is a folder. With Waiting::Never, a FIFO is opened at once,
// without waiting for a program to write to it: with none, it reads as empty.
ExportFile openExportFile(const FilePath& fileName, Waiting waiting = Waiting::Allowed);
// Standard input, as an export: what is left of it. Throws cannotOpenFailure
// for "-" when it is closed, a folder, or open for writing only.
ExportFile standardInputExport();

// Throws ReadError when the regular file `file` is no longer as it was when it
// was opened (its size, or when its bytes or its description last changed):
// another program has written to it meanwhile, and what was read of it may be
// part old, part new. Nothing happens for a pipe or a device.
void confirmUnchanged(const ExportFile& file);

// True when `fileName` names the very file that `file` reads (a link to it, say).
bool isSameFile(const ExportFile& file, const FilePath& fileName);
// True when `descriptor` writes to the very file that `file` reads.
bool isSameFile(const ExportFile& file, NativeHandle descriptor);

}  // namespace eleves
