// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/line_runs.h"

#include <algorithm>
#include <string_view>

#include "conversion/input_lines.h"
#include "conversion/system_files.h"

namespace eleves {

std::size_t endOfLastLine(std::string_view bytes)
{
    const std::size_t lf = bytes.rfind('\n');
    const std::size_t after = lf == std::string_view::npos ? 0 : lf + 1;
    // A CR at the very end may yet be one half of a CR LF.
    if (bytes.size() - after >= 2) {
        const std::size_t cr = bytes.substr(after, bytes.size() - after - 1).rfind('\r');
        if (cr != std::string_view::npos)
            return after + cr + 1;
    }
    return after;
}

LineRuns::LineRuns(const ExportFile& source, std::size_t limit, std::size_t runSize)
    : source_(source), left_(limit), runSize_(runSize), offset_(source.offset)
{
    if (!source.size)
        widenPipe(source.descriptor.get());
}

bool LineRuns::next(LineRun& run)
{
    if (done_)
        return false;
    // Each run keeps its memory from one use to the next, room made at once
    // for a run read past the unfinished start of a line: grown a little at a
    // time instead, it would leave the freed smaller blocks unused.
    run.buffer.reserve(ByteBuffer::kPage + LineRun::kKeptOfLongLine + 1 + runSize_);
    // The unfinished start goes where the bytes read after it land at their
    // own place within a page (see ByteBuffer::kPage).
    run.begin = (offset_ + ByteBuffer::kPage - unfinished_.size() % ByteBuffer::kPage) % ByteBuffer::kPage;
    run.buffer.resize(run.begin + unfinished_.size());
    std::copy(unfinished_.begin(), unfinished_.end(), run.buffer.data() + run.begin);
    run.leftOut = 0;
    run.exportOffset = offset_ - source_.offset - unfinished_.size();
    for (;;) {
        const std::size_t wanted = std::min(runSize_, left_);
        const std::size_t got = readOn(run.buffer, wanted);
        if (got < wanted || left_ == 0)
            return finishWith(run);
        const std::size_t end = endOfLastLine(run.bytes());
        if (end > 0) {
            unfinished_.assign(run.bytes().substr(end));
            run.buffer.resize(run.begin + end);
            return true;
        }
        // One line so far, and no end to it: keep its start and its last byte
        // (a CR, perhaps), count the rest, unless a NUL in it ends the text,
        // and the run there.
        if (run.bytes().size() > LineRun::kKeptOfLongLine + runSize_) {
            const std::size_t nul = run.bytes().find('\0');
            if (nul != std::string_view::npos) {
                run.buffer.resize(run.begin + nul + 1);
                return finishWith(run);
            }
            run.leftOut += run.bytes().size() - 1 - LineRun::kKeptOfLongLine;
            run.buffer.data()[run.begin + LineRun::kKeptOfLongLine] = run.bytes().back();
            run.buffer.resize(run.begin + LineRun::kKeptOfLongLine + 1);
        }
    }
}

bool LineRuns::finishWith(LineRun& run)
{
    done_ = true;
    return !run.bytes().empty();
}

std::size_t LineRuns::readOn(ByteBuffer& bytes, std::size_t wanted)
{
    const std::size_t before = bytes.size();
    bytes.resize(before + wanted);
    std::size_t got = 0;
    while (got < wanted) {
        char* const into = bytes.data() + before + got;
        // A regular file is read at offsets, wherever other reads left its position.
        const std::size_t read = source_.size ? readAt(source_.descriptor.get(), into, wanted - got, offset_)
                                              : readSome(source_.descriptor.get(), into, wanted - got);
        if (read == 0)
            break;
        got += read;
        offset_ += read;
    }
    bytes.resize(before + got);
    left_ -= got;
    return got;
}

}  // namespace eleves
