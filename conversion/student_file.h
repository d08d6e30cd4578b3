// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "conversion/file_descriptor.h"
#include "conversion/file_path.h"

namespace eleves {

// A student file being written to its target, piece by piece, then closed.
//
// A regular file, or a name that none holds yet, is replaced whole when the
// writing is closed: until then the rows go to a file of their own beside it
// (hidden, named after it), which then takes its place in one step, with its
// rights. A failure before, or a signal that ends the program, leaves the
// target as it was and removes the rows' file; a program killed outright
// leaves at most that file, which the next save to the same target takes
// over. A symbolic link's file is the one replaced; a new file is its owner's
// alone (0600 before the umask).
//
// A regular file that cannot be replaced so is written in place, at close,
// from a copy of the rows kept in a file without a name: one with other names
// (hard links), which must all see the new rows, or one whose folder takes no
// new file. A FIFO, a device or an open descriptor takes the rows as they come.
class StudentFileWriter {
public:
    // Throws cannotCreateFailure when `fileName` can be neither created nor
    // written (a folder, a missing folder, no right to write it or in its
    // folder, a name the system keeps for a device on Windows, a file that
    // another program holds on Windows), or another writer is writing it; the
    // target then keeps its content. With Waiting::Never, a FIFO that no
    // program reads fails at once instead of waiting for its reader.
    explicit StudentFileWriter(const FilePath& fileName, Waiting waiting = Waiting::Allowed);
    // Writes to `descriptor`, left open (standard output, say).
    static StudentFileWriter toDescriptor(NativeHandle descriptor);
    StudentFileWriter(StudentFileWriter&&) noexcept = default;
    StudentFileWriter& operator=(StudentFileWriter&&) = delete;
    // Without close, the target is left as it was (as far as it can be: a
    // FIFO or a device has taken what it was given).
    ~StudentFileWriter();

    // Whether the target is left as it was until close: false for a FIFO, a
    // device or a descriptor, which take what they are given at once.
    bool takesBackUntilClosed() const { return way_ != Way::Stream; }

    // Throws writeFailure when not every byte reached the file.
    void write(std::string_view bytes);
    // Ends the writing: the rows take their target's place, or reach it in
    // place. Throws writeFailure when that fails; a target replaced whole is
    // then as it was.
    void close();

private:
    enum class Way { Replace, InPlace, Stream };
    StudentFileWriter(Way way, FileDescriptor file) : way_(way), file_(std::move(file)) {}
    void openInPlace(const FilePath& target, const FilePath& fileName);
    void finishInPlace();

    Way way_ = Way::Stream;
    // Where the rows are written as they come: the replacement, the copy kept
    // for writing in place, or the stream.
    FileDescriptor file_;
    // For a replacement: its name and its target's.
    FilePath replacementName_;
    FilePath target_;
    // For writing in place: the target, open and held until close.
    FileDescriptor inPlace_;
};

// Writes `text` to `fileName`, byte for byte and nothing else. An empty text
// leaves an empty file. Throws as StudentFileWriter does, never waiting for the
// reader of a FIFO; after a failure the file is as it was.
void saveStudentFile(const FilePath& fileName, std::string_view text);

}  // namespace eleves
