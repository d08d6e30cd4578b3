// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/line_runs.h"

#include <algorithm>
#include <string_view>

#include "conversion/input_lines.h"
#include "conversion/system_files.h"

namespace eleves {

namespace {

// What an over-long line keeps: one byte more than counts, so that it is still
// cut where it should be.
constexpr std::size_t kKeptOfLongLine = InputLines::kMaxLineLength + 1;

}  // namespace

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
    : source_(source), left_(limit), runSize_(runSize)
{
    widenPipe(source.descriptor.get());
}

bool LineRuns::next(LineRun& run)
{
    if (done_)
        return false;
    // Each run keeps its memory from one use to the next.
    run.bytes.resize(unfinished_.size());
    std::copy(unfinished_.begin(), unfinished_.end(), run.bytes.data());
    run.leftOut = 0;
    for (;;) {
        const std::size_t before = run.bytes.size();
        const std::size_t wanted = std::min(runSize_, left_);
        const std::size_t got = readOn(run.bytes, wanted);
        const std::size_t nul = run.bytes.view().find('\0', before);
        if (nul != std::string_view::npos) {
            run.bytes.resize(nul + 1);
            return finishWith(run);
        }
        if (got < wanted || left_ == 0)
            return finishWith(run);
        const std::size_t end = endOfLastLine(run.bytes.view());
        if (end > 0) {
            unfinished_.assign(run.bytes.view().substr(end));
            run.bytes.resize(end);
            return true;
        }
        // One line so far, and no end to it: keep its start and its last byte
        // (a CR, perhaps), count the rest.
        if (run.bytes.size() > kKeptOfLongLine + runSize_) {
            run.leftOut += run.bytes.size() - 1 - kKeptOfLongLine;
            run.bytes.data()[kKeptOfLongLine] = run.bytes.view().back();
            run.bytes.resize(kKeptOfLongLine + 1);
        }
    }
}

bool LineRuns::finishWith(LineRun& run)
{
    done_ = true;
    return run.bytes.size() > 0;
}

std::size_t LineRuns::readOn(ByteBuffer& bytes, std::size_t wanted)
{
    const std::size_t before = bytes.size();
    bytes.resize(before + wanted);
    std::size_t got = 0;
    while (got < wanted) {
        const std::size_t read = readSome(source_.descriptor.get(), bytes.data() + before + got, wanted - got);
        if (read == 0)
            break;
        got += read;
    }
    bytes.resize(before + got);
    left_ -= got;
    return got;
}

}  // namespace eleves
