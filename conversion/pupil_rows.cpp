// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/pupil_rows.h"

#include <cstring>

namespace eleves {

void appendRowIfPupil(std::string_view line, const SeparatorPositions& separators, OutputLines& output)
{
    if (!isPupilLine(line, separators))
        return;
    // The fields are parts of the line, one apart at least: with a "," each and
    // CR LF, the row is never longer than the line and 8 bytes.
    char* const start = output.roomFor(line.size() + kPupilRowFields.size() + 2);
    char* at = start;
    for (const std::size_t number : kPupilRowFields) {
        const std::string_view field = exportField(line, separators, number);
        if (!field.empty())
            std::memcpy(at, field.data(), field.size());
        at += field.size();
        *at++ = ',';
    }
    *at++ = '\r';
    *at++ = '\n';
    output.endAt(at);
}

void appendTestRows(OutputLines& output)
{
    output.appendRow(kFirstTestRow);
    output.appendRow(kSecondTestRow);
}

}  // namespace eleves
