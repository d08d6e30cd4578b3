// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/export_conversion.h"

#include <string>

#include "conversion/byte_scanner.h"
#include "conversion/export_fields.h"
#include "conversion/processor_builds.h"
#include "conversion/pupil_rows.h"

namespace eleves {

void convertExport(const InputLines& input, OutputLines& output)
{
    // One scanner over the whole text, so that the blocks that two lines share
    // are looked at once; no separator past a line's end is taken.
    const std::string_view text = input.text();
    builtForThisProcessor([&]() __attribute__((always_inline)) {
        ByteScanner scanner(text);
        const std::size_t lineCount = input.lineCount();
        for (std::size_t number = 0; number < lineCount; ++number) {
            const std::string_view line = input.line(number);
            if (!mayBePupilLine(line))
                continue;
            SeparatorPositions separators;
            findRowSeparators(text, scanner, static_cast<std::size_t>(line.data() - text.data()), line.size(),
                              separators);
            appendRowIfPupil(line, separators, output);
        }
    });
    appendTestRows(output);
}

}  // namespace eleves
