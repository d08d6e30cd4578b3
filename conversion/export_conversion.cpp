// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/export_conversion.h"

#include <string>

#include "conversion/byte_scanner.h"
#include "conversion/export_fields.h"
#include "conversion/pupil_rows.h"

namespace eleves {

void convertExport(const InputLines& input, OutputLines& output)
{
    const std::size_t lineCount = input.lineCount();
    for (std::size_t number = 0; number < lineCount; ++number) {
        const std::string_view line = input.line(number);
        if (!mayBePupilLine(line))
            continue;
        ByteScanner scanner(line);
        SeparatorPositions separators;
        findRowSeparators(line, scanner, 0, line.size(), separators);
        appendRowIfPupil(line, separators, output);
    }
    appendTestRows(output);
}

}  // namespace eleves
