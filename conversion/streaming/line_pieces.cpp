// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/line_pieces.h"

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

LinePieces::LinePieces(const ExportFile& source, std::size_t limit, std::size_t pieceSize)
    : source_(source), left_(limit), pieceSize_(pieceSize)
{
    widenPipe(source.descriptor.get());
}

bool LinePieces::next(LinePiece& piece)
{
    if (done_)
        return false;
    // Each piece keeps its memory from one use to the next.
    piece.bytes.resize(unfinished_.size());
    std::copy(unfinished_.begin(), unfinished_.end(), piece.bytes.data());
    piece.leftOut = 0;
    for (;;) {
        const std::size_t before = piece.bytes.size();
        const std::size_t wanted = std::min(pieceSize_, left_);
        const std::size_t got = readOn(piece.bytes, wanted);
        const std::size_t nul = piece.bytes.view().find('\0', before);
        if (nul != std::string_view::npos) {
            piece.bytes.resize(nul + 1);
            return finishWith(piece);
        }
        if (got < wanted || left_ == 0)
            return finishWith(piece);
        const std::size_t end = endOfLastLine(piece.bytes.view());
        if (end > 0) {
            unfinished_.assign(piece.bytes.view().substr(end));
            piece.bytes.resize(end);
            return true;
        }
        // One line so far, and no end to it: keep its start and its last byte
        // (a CR, perhaps), count the rest.
        if (piece.bytes.size() > kKeptOfLongLine + pieceSize_) {
            piece.leftOut += piece.bytes.size() - 1 - kKeptOfLongLine;
            piece.bytes.data()[kKeptOfLongLine] = piece.bytes.view().back();
            piece.bytes.resize(kKeptOfLongLine + 1);
        }
    }
}

bool LinePieces::finishWith(LinePiece& piece)
{
    done_ = true;
    return piece.bytes.size() > 0;
}

std::size_t LinePieces::readOn(ByteBuffer& bytes, std::size_t wanted)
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
