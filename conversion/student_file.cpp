// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/student_file.h"

#include "conversion/failure.h"
#include "conversion/system_files.h"

namespace eleves {

StudentFileWriter::StudentFileWriter(const FilePath& fileName, Waiting waiting)
    : descriptor_(openForWriting(fileName, waiting))
{
    if (!descriptor_.isOpen())
        throw cannotCreateFailure(fileName);
}

StudentFileWriter StudentFileWriter::toDescriptor(NativeHandle descriptor)
{
    return StudentFileWriter(FileDescriptor::borrowed(descriptor));
}

void StudentFileWriter::write(std::string_view bytes)
{
    if (!writeAll(descriptor_.get(), bytes))
        throw writeFailure();
}

void StudentFileWriter::copyFrom(NativeHandle rows)
{
    const SystemCopy inTheSystem = copyInTheSystem(rows, descriptor_.get());
    if (inTheSystem == SystemCopy::Failed)
        throw writeFailure();
    if (inTheSystem == SystemCopy::Done)
        return;
    // On the stack: memory may be short by now.
    char buffer[std::size_t{64} << 10];
    try {
        for (std::size_t offset = 0;;) {
            const std::size_t got = readAt(rows, buffer, sizeof buffer, offset);
            if (got == 0)
                return;
            write(std::string_view(buffer, got));
            offset += got;
        }
    } catch (const ReadError&) {
        throw writeFailure();
    }
}

void StudentFileWriter::close()
{
    if (!descriptor_.close())
        throw writeFailure();
}

void saveStudentFile(const FilePath& fileName, std::string_view text)
{
    StudentFileWriter file(fileName, Waiting::Never);
    file.write(text);
    file.close();
}

}  // namespace eleves
