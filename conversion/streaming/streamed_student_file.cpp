// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/streamed_student_file.h"

#include <algorithm>
#include <optional>
#include <string>

#include "conversion/system_files.h"
#include "conversion/export_reading.h"
#include "conversion/failure.h"
#include "conversion/line_breaks.h"
#include "conversion/output_lines.h"
#include "conversion/pupil_rows.h"
#include "conversion/student_file.h"
#include "conversion/streaming/held_size.h"
#include "conversion/streaming/ordered_conversion.h"
#include "conversion/streaming/parallel_conversion.h"
#include "conversion/streaming/pipe_conversion.h"

namespace eleves {

namespace {

constexpr unsigned kMostThreads = 16;

StudentFileWriter openTarget(const StudentFileTarget& target)
{
    return target.fileName ? StudentFileWriter(*target.fileName) : StudentFileWriter::toDescriptor(target.descriptor);
}

// Where rows go that are made before the export has been read whole. A new
// target is opened once the first rows are there, and so after a first read of
// the export has gone well: an export that cannot be read at all creates
// nothing. An existing target is replaced only once the export has been read
// whole: until then the rows wait in a file without a name beside it, so that
// a read failing part-way, an export changed meanwhile or memory running out
// leave it as it was (where its folder takes no such file, it is written as
// the rows come).
class RowsOut {
public:
    explicit RowsOut(const StudentFileTarget& target) : target_(target)
    {
        if (target.fileName && isExistingFile(*target.fileName))
            waiting_ = openBeside(*target.fileName);
    }

    void write(std::string_view rows)
    {
        if (!waiting_.isOpen())
            writer().write(rows);
        else if (!writeAll(waiting_.get(), rows))
            throw writeFailure();
    }

    void close()
    {
        if (waiting_.isOpen())
            writer().copyFrom(waiting_.get());
        writer().close();
    }

private:
    static bool isExistingFile(const FileName& fileName)
    {
        const std::optional<FileFacts> facts = factsOf(fileName);
        return facts && facts->size;
    }

    StudentFileWriter& writer()
    {
        if (!writer_)
            writer_.emplace(openTarget(target_));
        return *writer_;
    }

    const StudentFileTarget& target_;
    FileDescriptor waiting_;
    std::optional<StudentFileWriter> writer_;
};

// Rows may go out before the export has been read whole only when the export
// cannot turn out too large any more, and when writing them cannot change the
// export. An export too large to fit whatever its breaks has its held size
// counted first, on the threads (a second pass over what decides costs less
// than holding every row); one that does not fit is the failure at once.
bool rowsCanGoOutAtOnce(const ExportFile& source, const StudentFileTarget& target, std::size_t capacity,
                        const ConversionPieces& pieces)
{
    if (!source.size)
        return false;
    if (target.fileName ? isSameFile(source, *target.fileName) : isSameFile(source, target.descriptor))
        return false;
    if (!fitsWhateverTheBreaks(*source.size, capacity) && !fitsOnceCounted(source, capacity, pieces))
        throw textTooLargeFailure();
    return true;
}

void writeWhenRead(ExportFile& source, const StudentFileTarget& target, std::size_t capacity,
                   const ConversionPieces& pieces)
{
    std::string text;
    convertInOrder(source, capacity, pieces.size, [&text](std::string_view rows) { text.append(rows); });
    // Where an open export bars every writer (Windows), this program too: the
    // export itself may be the target.
    source.descriptor.close();
    StudentFileWriter writer = openTarget(target);
    writer.write(text);
    writer.close();
}

// The threads' rows come only once the export has been read whole and found to
// fit: they go out from where the threads left them.
void writeWhenReadOnThreads(ExportFile& source, const StudentFileTarget& target, std::size_t capacity,
                            const ConversionPieces& pieces)
{
    std::optional<StudentFileWriter> writer;
    convertPipeInParallel(source, capacity, pieces, [&](std::string_view rows) {
        if (!writer) {
            source.descriptor.close();
            writer.emplace(openTarget(target));
        }
        writer->write(rows);
    });
    writer->close();
}

void writeAsConverted(const ExportFile& source, const StudentFileTarget& target, std::size_t capacity,
                      const ConversionPieces& pieces)
{
    RowsOut writer(target);
    const auto write = [&writer](std::string_view rows) { writer.write(rows); };
    if (pieces.worthThreads(*source.size)) {
        convertInParallel(source, pieces, write);
        OutputLines testRows;
        appendTestRows(testRows);
        write(testRows.wholeText());
    } else {
        convertInOrder(source, capacity, pieces.size, write);
    }
    writer.close();
}

}  // namespace

void streamStudentFile(ExportFile source, const StudentFileTarget& target, std::size_t capacity,
                       ConversionPieces pieces)
{
    if (pieces.threads == 0)
        pieces.threads = std::clamp(usableProcessors(), 1u, kMostThreads);
    readingExport(source.name, [&] {
        if (rowsCanGoOutAtOnce(source, target, capacity, pieces))
            writeAsConverted(source, target, capacity, pieces);
        else if (!source.size && pieces.threads >= 2)
            writeWhenReadOnThreads(source, target, capacity, pieces);
        else
            writeWhenRead(source, target, capacity, pieces);
    });
}

}  // namespace eleves
