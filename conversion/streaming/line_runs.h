// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "conversion/byte_buffer.h"
#include "conversion/export_file.h"
#include "conversion/input_lines.h"

namespace eleves {

// One run of an export read in order: whole lines, each run starting where
// a line starts.
struct LineRun {
    // What an over-long line keeps: one byte more than counts, so that it is
    // still cut where it should be.
    static constexpr std::size_t kKeptOfLongLine = InputLines::kMaxLineLength + 1;

    // The run's bytes are those of `buffer` from `begin` on.
    ByteBuffer buffer;
    std::size_t begin = 0;
    // Bytes of an over-long line left out of `bytes`: none of them a break or a
    // NUL, all past the part of the line that counts, but held all the same.
    // Such a run holds that line alone, and they were after its first
    // kKeptOfLongLine bytes.
    std::size_t leftOut = 0;
    // Where `bytes` start in the export.
    std::size_t exportOffset = 0;

    std::string_view bytes() const { return buffer.view().substr(begin); }
    // Where the byte at `position` in `bytes` is in the export.
    std::size_t exportOffsetOf(std::size_t position) const
    {
        return exportOffset + position + (position >= kKeptOfLongLine ? leftOut : 0);
    }
};

// Cuts an export read in order (a pipe, a device, or a regular file read at
// offsets from its own) into runs of about `runSize` bytes that each end where
// a line ends: after an LF, or after a CR that no LF follows. The last run
// ends at the end of the data, or after `limit` bytes, past which nothing can
// change what loading it gives. A NUL ends the text: the run that holds it may
// hold bytes after it, which do not count, and the caller stops asking for
// runs once it has seen it (the conversion finds it anyway: no second pass
// looks for it). A line without end holds only its first bytes, enough to
// convert it, plus a count of the rest (unless a NUL comes in it, where the
// run ends): memory stays bounded whatever the lines.
class LineRuns {
public:
    LineRuns(const ExportFile& source, std::size_t limit, std::size_t runSize);

    // Fills `run` with the next run; false once there is none. Throws
    // ReadError.
    bool next(LineRun& run);

private:
    // Reads into `bytes` past what it holds, up to `wanted` bytes; fewer only at
    // the end of the data.
    std::size_t readOn(ByteBuffer& bytes, std::size_t wanted);
    bool finishWith(LineRun& run);

    const ExportFile& source_;
    std::size_t left_;
    std::size_t runSize_;
    std::size_t offset_;
    // The start of a line that the last run did not end.
    std::string unfinished_;
    bool done_ = false;
};

// Where the last line that ends in `bytes` finishes: after the last LF, or
// after the last CR that a byte other than LF follows; 0 where none ends.
std::size_t endOfLastLine(std::string_view bytes);

}  // namespace eleves
