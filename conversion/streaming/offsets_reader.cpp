// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/offsets_reader.h"

#include "conversion/input_lines.h"
#include "conversion/streaming/piece_conversion.h"

namespace eleves {

void readAtOffsets(const ExportFile& source, std::size_t pieceSize, PieceWorkers& workers, RowsRelease& release)
{
    const PieceConversion conversion(source, pieceSize);
    // A piece's rows are never longer than its lines with their breaks.
    SpareResults spare(pieceSize + InputLines::kMaxLineLength + 2, release.tallies());
    workers.runPieces(
        0, conversion.pieceCount(),
        [&conversion](std::size_t piece, ByteBuffer& buffer, PieceResult& result) {
            convertTalliedWhereMemoryAllows(result, [&] { conversion.convert(piece, buffer, result); });
        },
        spare,
        [&release](std::unique_ptr<PieceResult>& result) {
            release.take(result);
            return !release.ended();
        });
    confirmUnchanged(source);
}

}  // namespace eleves
