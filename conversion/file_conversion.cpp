#include "conversion/file_conversion.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "conversion/descriptor_io.h"
#include "conversion/export_stream.h"
#include "conversion/failure.h"
#include "conversion/output_lines.h"
#include "conversion/piece_workers.h"
#include "conversion/pupil_rows.h"
#include "conversion/student_file.h"

namespace eleves {

namespace {

constexpr unsigned kMostThreads = 16;
constexpr std::size_t kMaxLine = InputLines::kMaxLineLength;

// The first place at or after `at` (at least 1) where a line starts in `bytes`:
// after an LF, or after a CR that no LF follows. npos when `bytes` does not tell.
std::size_t firstLineStart(std::string_view bytes, std::size_t at)
{
    for (std::size_t position = at - 1; position < bytes.size(); ++position) {
        if (bytes[position] == '\n')
            return position + 1;
        if (bytes[position] == '\r' && position + 1 < bytes.size() && bytes[position + 1] != '\n')
            return position + 1;
    }
    return std::string_view::npos;
}

// A regular file cut into pieces of `pieceSize` bytes, each converted on its
// own: a piece converts the lines that start in it, reading on past its end for
// the last of them.
class PieceConversion {
public:
    PieceConversion(const ExportFile& source, std::size_t pieceSize) : source_(source), pieceSize_(pieceSize) {}

    std::size_t pieceCount() const { return (*source_.size + pieceSize_ - 1) / pieceSize_; }

    void convert(std::size_t piece, std::string& buffer, PieceResult& result) const
    {
        const std::size_t fileSize = *source_.size;
        const std::size_t begin = piece * pieceSize_;
        const std::size_t end = std::min(begin + pieceSize_, fileSize);
        // One byte before, to tell whether a line starts at `begin`; past the end,
        // the counted part of the last line and the byte after its break.
        const std::size_t from = begin == 0 ? 0 : begin - 1;
        const std::size_t to = std::min(end + kMaxLine + 2, fileSize);
        buffer.resize(pieceSize_ + kMaxLine + 3);
        const std::size_t got = readAt(source_.descriptor, buffer.data(), to - from, source_.offset + from);

        const std::string_view bytes(buffer.data(), got);

        const std::size_t rangeBegin = begin - from;
        const std::size_t rangeEnd = std::min(end - from, got);
        const std::size_t start = begin == 0 ? 0 : firstLineStart(bytes, rangeBegin);
        const void* nul = rangeBegin < rangeEnd ? std::memchr(bytes.data() + rangeBegin, '\0', rangeEnd - rangeBegin) : nullptr;
        const std::size_t nulAt = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()) : got;
        result.ended = nul != nullptr || got < end - from;
        if (start >= std::min(rangeEnd, nulAt + 1))
            return;

        ExportStream stream(result.rows);
        if (nul) {
            // The text ends here; the stream stops at the NUL itself.
            stream.convertLines(bytes.substr(start, nulAt + 1 - start));
            return;
        }
        if (got < to - from) {
            // The file shrank: what arrived is the whole rest of the text.
            result.ended = true;
            stream.convertLines(bytes.substr(start));
            return;
        }
        std::size_t next = end == fileSize ? got : firstLineStart(bytes, end - from);
        if (next == std::string_view::npos && to == fileSize)
            next = got;  // The last line runs to the end of the file.
        if (next != std::string_view::npos)
            stream.convertLines(bytes.substr(start, next - start));
        else
            // The last line is longer than what counts of it: all of that is here.
            stream.feed(bytes.substr(start));
    }

private:
    const ExportFile& source_;
    std::size_t pieceSize_;
};

// Converts `source` piece by piece on several threads, handing the rows to
// `deliver` in order; the test rows are not added.
void convertInParallel(const ExportFile& source, ConversionPieces pieces,
                       const std::function<void(std::string_view)>& deliver)
{
    const PieceConversion conversion(source, pieces.size);
    PieceWorkers workers(pieces.threads, [&conversion](std::size_t piece, std::string& buffer, PieceResult& result) {
        conversion.convert(piece, buffer, result);
    });
    const std::size_t count = conversion.pieceCount();
    std::size_t submitted = 0;
    bool ended = false;
    std::vector<std::unique_ptr<PieceResult>> spare;
    const auto submitNext = [&] {
        std::unique_ptr<PieceResult> result;
        if (spare.empty()) {
            result = std::make_unique<PieceResult>();
            // A piece's rows are never longer than its lines with their breaks.
            result->rows.reserve(pieces.size + kMaxLine + 2);
        } else {
            result = std::move(spare.back());
            spare.pop_back();
        }
        workers.submit(submitted++, std::move(result));
    };
    while (submitted < count && workers.pending() < 2 * pieces.threads)
        submitNext();
    while (workers.pending() > 0) {
        std::unique_ptr<PieceResult> result = workers.nextInOrder();
        if (!ended) {
            deliver(result->rows.wholeText());
            ended = result->ended;
        }
        spare.push_back(std::move(result));
        if (!ended && submitted < count)
            submitNext();
    }
}

// Converts `source` line after line on this thread, reading it in order, and
// hands the rows to `deliver`. Throws textTooLargeFailure as soon as the text
// outgrows `capacity`.
void convertInOrder(const ExportFile& source, std::size_t capacity, std::size_t pieceSize,
                    const std::function<void(std::string_view)>& deliver)
{
    std::size_t left = source.size.value_or(SIZE_MAX);
    std::string buffer(pieceSize + kMaxLine + 1, '\0');
    std::size_t kept = 0;
    OutputLines rows;
    ExportStream stream(rows);
    const auto handOver = [&] {
        if (stream.heldSize() > capacity)
            throw textTooLargeFailure();
        deliver(rows.wholeText());
        rows.clear();
    };
    while (left > 0 && !stream.ended()) {
        const std::size_t got = readSome(source.descriptor, buffer.data() + kept, std::min(left, buffer.size() - kept));
        if (got == 0)
            break;
        left -= got;
        const std::size_t filled = kept + got;
        const std::size_t consumed = stream.feed(std::string_view(buffer.data(), filled));
        handOver();
        kept = filled - consumed;
        std::memmove(buffer.data(), buffer.data() + consumed, kept);
    }
    stream.finish(std::string_view(buffer.data(), kept));
    handOver();
}

void deliverTestRows(const std::function<void(std::string_view)>& deliver)
{
    OutputLines rows;
    appendTestRows(rows);
    deliver(rows.wholeText());
}

StudentFileWriter openTarget(const StudentFileTarget& target)
{
    return target.fileName ? StudentFileWriter(*target.fileName) : StudentFileWriter::toDescriptor(target.descriptor);
}

bool rowsCanGoOutAtOnce(const ExportFile& source, const StudentFileTarget& target, std::size_t capacity)
{
    // Every byte is held as at most two: one more for a lone CR or LF.
    if (!source.size || *source.size > capacity / 2)
        return false;
    return target.fileName ? !isSameFile(source, *target.fileName) : !isSameFile(source, target.descriptor);
}

// The target is opened only once the first rows are there, and so after a first
// read of the export has gone well: an export that cannot be read at all leaves
// an existing target as it was.
class LazyTarget {
public:
    explicit LazyTarget(const StudentFileTarget& target) : target_(target) {}

    void write(std::string_view rows) { writer().write(rows); }
    void close() { writer().close(); }

private:
    StudentFileWriter& writer()
    {
        if (!writer_)
            writer_.emplace(openTarget(target_));
        return *writer_;
    }

    const StudentFileTarget& target_;
    std::optional<StudentFileWriter> writer_;
};

void convertAndWrite(const ExportFile& source, const StudentFileTarget& target, std::size_t capacity,
                     ConversionPieces pieces)
{
    if (!rowsCanGoOutAtOnce(source, target, capacity)) {
        std::string text;
        convertInOrder(source, capacity, pieces.size, [&text](std::string_view rows) { text.append(rows); });
        StudentFileWriter writer = openTarget(target);
        writer.write(text);
        writer.close();
        return;
    }
    LazyTarget writer(target);
    const auto write = [&writer](std::string_view rows) { writer.write(rows); };
    if (*source.size < std::max(pieces.threadsFrom, 2 * pieces.size) || pieces.threads < 2) {
        convertInOrder(source, capacity, pieces.size, write);
    } else {
        convertInParallel(source, pieces, write);
        deliverTestRows(write);
    }
    writer.close();
}

}  // namespace

void convertExportFile(const ExportFile& source, const StudentFileTarget& target, std::size_t capacity,
                       ConversionPieces pieces)
{
    if (pieces.threads == 0)
        pieces.threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
    try {
        convertAndWrite(source, target, capacity, pieces);
    } catch (const ReadError&) {
        // A file that cannot be read whole is one that cannot be had.
        throw cannotOpenFailure(source.name);
    }
}

}  // namespace eleves
