// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/piece_bytes.h"

#include <algorithm>

#include "conversion/line_breaks.h"
#include "conversion/system_files.h"

namespace eleves {

PieceBytes readPiece(const ExportFile& source, std::size_t pieceSize, std::size_t piece, std::size_t after,
                     ByteBuffer& buffer)
{
    const std::size_t fileSize = *source.size;
    PieceBytes read{};
    read.begin = piece * pieceSize;
    read.end = std::min(read.begin + pieceSize, fileSize);
    read.from = read.begin == 0 ? 0 : read.begin - 1;
    read.to = std::min(read.end + after, fileSize);
    // Sized for the largest piece once, so that a thread's buffer never grows
    // again; the bytes go where they lie within a page in the file.
    buffer.resize(pieceSize + after + 1 + ByteBuffer::kPage);
    const std::size_t fileOffset = source.offset + read.from;
    char* const into = buffer.data() + fileOffset % ByteBuffer::kPage;
    const std::size_t wanted = read.to - read.from;
    if (readAt(source.descriptor.get(), into, wanted, fileOffset) < wanted)
        throw ReadError();
    read.bytes = std::string_view(into, wanted);
    read.ownBegin = read.begin - read.from;
    read.own = read.bytes.substr(read.ownBegin, read.end - read.begin);
    read.textStop = read.ownBegin + textEnd(read.own);
    return read;
}

}  // namespace eleves
