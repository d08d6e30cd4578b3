#include "conversion/file_conversion.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "conversion/export_stream.h"
#include "conversion/failure.h"
#include "conversion/output_lines.h"
#include "conversion/piece_workers.h"
#include "conversion/student_file.h"

namespace eleves {

namespace {

constexpr unsigned kMostThreads = 8;

// Where a line ends last in `bytes`: after its last LF, or after a CR that is
// followed by something other than LF. 0 when no line ends there.
std::size_t lastLineEnd(std::string_view bytes)
{
    for (std::size_t index = bytes.size(); index-- > 0;) {
        if (bytes[index] == '\n' || (bytes[index] == '\r' && index + 1 < bytes.size()))
            return index + 1;
    }
    return 0;
}

// One conversion of an export file: reads it, has it converted, and hands the
// student file's bytes to `deliver` in order.
class Conversion {
public:
    Conversion(const ExportFile& source, std::size_t capacity, ConversionPieces pieces,
               std::function<void(std::string_view)> deliver)
        : source_(source),
          left_(source.size.value_or(SIZE_MAX)),
          capacity_(capacity),
          pieces_(pieces),
          deliver_(std::move(deliver))
    {
        if (pieces_.threads == 0)
            pieces_.threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
    }

    void run()
    {
        std::string rest;
        if (!source_.size || *source_.size >= 2 * pieces_.size)
            rest = convertInPieces();
        if (ended_)
            finishWith({});
        else
            convertOneByOne(rest);
    }

private:
    // Reads up to `wanted` bytes into `into`, fewer only at the end of the data.
    std::size_t read(char* into, std::size_t wanted)
    {
        std::size_t filled = 0;
        wanted = std::min(wanted, left_);
        while (filled < wanted) {
            const ssize_t got = ::read(source_.descriptor, into + filled, wanted - filled);
            if (got < 0 && errno == EINTR)
                continue;
            // A read error ends the data, as it does for InputLines.
            if (got <= 0)
                break;
            filled += static_cast<std::size_t>(got);
        }
        left_ -= filled;
        return filled;
    }

    // Converts whole lines on several threads; gives back the bytes after the last
    // whole line, and the rest of the export when it holds a line too long to cut.
    std::string convertInPieces()
    {
        PieceWorkers workers(pieces_.threads);
        std::vector<std::unique_ptr<Piece>> spare;
        std::string tail;
        while (!ended_) {
            std::unique_ptr<Piece> piece = takeSpare(spare);
            // A tail that leaves no room is a line too long to cut: the rest goes
            // line after line.
            if (tail.size() > pieces_.size)
                break;
            std::memcpy(piece->bytes.data(), tail.data(), tail.size());
            const std::size_t filled = tail.size() + read(piece->bytes.data() + tail.size(), pieces_.size);
            const std::string_view bytes(piece->bytes.data(), filled);
            const std::size_t cut = filled == tail.size() ? 0 : lastLineEnd(bytes);
            if (cut == 0) {
                tail.assign(bytes);
                break;
            }
            tail.assign(bytes.substr(cut));
            piece->length = cut;
            workers.submit(std::move(piece));
            while (workers.pending() >= 2 * pieces_.threads)
                take(workers.nextInOrder(), spare);
        }
        while (workers.pending() > 0)
            take(workers.nextInOrder(), spare);
        return tail;
    }

    std::unique_ptr<Piece> takeSpare(std::vector<std::unique_ptr<Piece>>& spare) const
    {
        if (spare.empty()) {
            auto piece = std::make_unique<Piece>();
            piece->bytes.resize(2 * pieces_.size + 1);
            return piece;
        }
        std::unique_ptr<Piece> piece = std::move(spare.back());
        spare.pop_back();
        return piece;
    }

    void take(std::unique_ptr<Piece> piece, std::vector<std::unique_ptr<Piece>>& spare)
    {
        if (!ended_) {
            addHeld(piece->heldSize);
            ended_ = piece->ended;
            deliver_(piece->rows.wholeText());
        }
        spare.push_back(std::move(piece));
    }

    // Converts what is left, after `start`, line after line on this thread.
    void convertOneByOne(const std::string& start)
    {
        OutputLines rows;
        ExportStream stream(rows);
        std::string buffer(std::max(start.size(), pieces_.size) + InputLines::kMaxLineLength + 1, '\0');
        std::memcpy(buffer.data(), start.data(), start.size());
        std::size_t kept = start.size();
        std::size_t counted = 0;
        for (;;) {
            const std::size_t got = read(buffer.data() + kept, buffer.size() - kept);
            if (got == 0)
                break;
            const std::size_t filled = kept + got;
            const std::size_t consumed = stream.feed(std::string_view(buffer.data(), filled));
            handOver(stream, rows, counted);
            kept = filled - consumed;
            std::memmove(buffer.data(), buffer.data() + consumed, kept);
            if (stream.ended())
                break;
        }
        stream.finish(std::string_view(buffer.data(), kept));
        handOver(stream, rows, counted);
    }

    // Delivers the rows that `stream` made since the last time, and counts its text.
    void handOver(const ExportStream& stream, OutputLines& rows, std::size_t& counted)
    {
        addHeld(stream.heldSize() - counted);
        counted = stream.heldSize();
        deliver_(rows.wholeText());
        rows.clear();
    }

    void finishWith(std::string_view rest)
    {
        OutputLines rows;
        ExportStream stream(rows);
        stream.finish(rest);
        addHeld(stream.heldSize());
        deliver_(rows.wholeText());
    }

    void addHeld(std::size_t bytes)
    {
        held_ += bytes;
        if (held_ > capacity_)
            throw textTooLargeFailure();
    }

    const ExportFile& source_;
    std::size_t left_;
    std::size_t capacity_;
    ConversionPieces pieces_;
    std::function<void(std::string_view)> deliver_;
    std::size_t held_ = 0;
    bool ended_ = false;
};

}  // namespace

namespace {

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

}  // namespace

void convertExportFile(const ExportFile& source, const StudentFileTarget& target, std::size_t capacity,
                       ConversionPieces pieces)
{
    if (rowsCanGoOutAtOnce(source, target, capacity)) {
        StudentFileWriter writer = openTarget(target);
        Conversion(source, capacity, pieces, [&writer](std::string_view rows) { writer.write(rows); }).run();
        writer.close();
        return;
    }
    std::string text;
    Conversion(source, capacity, pieces, [&text](std::string_view rows) { text.append(rows); }).run();
    StudentFileWriter writer = openTarget(target);
    writer.write(text);
    writer.close();
}

}  // namespace eleves
