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

// With two pieces of a megabyte under way on each, 16 threads keep the tool
// within its 32 MB whatever the processors.
constexpr unsigned kMostThreads = 16;

// Where the rows go, opened once the first of them are there: after a first
// read of the export has gone well, so that an export that cannot be read at
// all creates nothing. Every student file ends with the test rows, which
// close() adds.
class RowsOut {
public:
    // For rows made before the export has been read whole: an existing target
    // is replaced only once the export has been read whole, and until then the
    // rows wait in a file without a name beside it, so that a read failing
    // part-way, an export changed meanwhile or memory running out leave it as it
    // was (where its folder takes no such file, it is written as the rows come).
    static RowsOut asMade(const StudentFileTarget& target)
    {
        RowsOut out(target, nullptr);
        if (target.fileName && isExistingFile(*target.fileName))
            out.waiting_ = openBeside(*target.fileName);
        return out;
    }
    // For rows that come once the export has been read whole: it is closed
    // before the target opens, as where an open export bars every writer
    // (Windows), it bars this program too, and the export may be the target.
    static RowsOut whenRead(const StudentFileTarget& target, ExportFile& source) { return RowsOut(target, &source); }

    void write(std::string_view rows)
    {
        if (!waiting_.isOpen())
            writer().write(rows);
        else if (!writeAll(waiting_.get(), rows))
            throw writeFailure();
    }

    void close()
    {
        OutputLines testRows;
        appendTestRows(testRows);
        write(testRows.wholeText());
        if (waiting_.isOpen())
            writer().copyFrom(waiting_.get());
        writer().close();
    }

private:
    RowsOut(const StudentFileTarget& target, ExportFile* closedFirst) : target_(target), closedFirst_(closedFirst) {}

    static bool isExistingFile(const FilePath& fileName)
    {
        const std::optional<FileFacts> facts = factsOf(fileName);
        return facts && facts->size;
    }

    StudentFileWriter& writer()
    {
        if (!writer_) {
            if (closedFirst_)
                closedFirst_->descriptor.close();
            writer_.emplace(target_.fileName ? StudentFileWriter(*target_.fileName)
                                             : StudentFileWriter::toDescriptor(target_.descriptor));
        }
        return *writer_;
    }

    const StudentFileTarget& target_;
    ExportFile* closedFirst_;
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
    RowsOut out = RowsOut::whenRead(target, source);
    out.write(text);
    out.close();
}

// The threads' rows come only once the export has been read whole and found to
// fit: they go out from where the threads left them.
void writeWhenReadOnThreads(ExportFile& source, const StudentFileTarget& target, std::size_t capacity,
                            const ConversionPieces& pieces)
{
    RowsOut out = RowsOut::whenRead(target, source);
    convertPipeInParallel(source, capacity, pieces, [&out](std::string_view rows) { out.write(rows); });
    out.close();
}

void writeAsConverted(const ExportFile& source, const StudentFileTarget& target, std::size_t capacity,
                      const ConversionPieces& pieces)
{
    RowsOut out = RowsOut::asMade(target);
    const auto write = [&out](std::string_view rows) { out.write(rows); };
    if (pieces.worthThreads(*source.size))
        convertInParallel(source, pieces, write);
    else
        convertInOrder(source, capacity, pieces.size, write);
    out.close();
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
