// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/pupil_rows.h"

namespace eleves {

void makePupilRow(const ExportFields& fields, std::string& row)
{
    row.clear();
    for (const std::size_t number : kPupilRowFields) {
        row.append(fields.field(number));
        row.push_back(',');
    }
}

void appendRowIfPupil(std::string_view line, const SeparatorPositions& separators, std::string& row,
                      OutputLines& output)
{
    if (!isPupilLine(line, separators))
        return;
    makePupilRow(ExportFields(line, separators), row);
    output.appendRow(row);
}

void appendTestRows(OutputLines& output)
{
    output.appendRow(kFirstTestRow);
    output.appendRow(kSecondTestRow);
}

}  // namespace eleves
