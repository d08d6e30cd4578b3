// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <string>
#include <string_view>

#include "conversion/file_descriptor.h"
#include "conversion/file_path.h"

namespace eleves {

// A student file being written: created, or emptied in place (its links and
// rights stay), then filled piece by piece.
class StudentFileWriter {
public:
    // Throws cannotCreateFailure when `fileName` can be neither created nor opened
    // for writing, or another writer holds it; an existing file then keeps its
    // content. The file is this writer's alone until it is closed. A FIFO or a device
    // is opened for writing only, as a shell redirection opens it; with
    // Waiting::Never a FIFO that no program reads fails at once instead of
    // waiting for its reader.
    explicit StudentFileWriter(const FilePath& fileName, Waiting waiting = Waiting::Allowed);
    // Writes to `descriptor`, left open (standard output, say).
    static StudentFileWriter toDescriptor(NativeHandle descriptor);

    // Throws writeFailure when not every byte reached the file.
    void write(std::string_view bytes);
    // Writes the whole of the regular file `rows`, from its first byte; throws
    // writeFailure when a byte of it could not be read or written. Asks for no
    // memory.
    void copyFrom(NativeHandle rows);
    // Ends the writing; throws writeFailure when the system reports a failed write.
    void close();

private:
    explicit StudentFileWriter(FileDescriptor descriptor) : descriptor_(std::move(descriptor)) {}

    FileDescriptor descriptor_;
};

// Writes `text` to `fileName`, byte for byte and nothing else. An empty text
// leaves an empty file. Throws as StudentFileWriter does, never waiting for the
// reader of a FIFO; after a write failure the file holds a leading part of the
// text.
void saveStudentFile(const FilePath& fileName, std::string_view text);

}  // namespace eleves
