// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/export_fields.h"

namespace eleves {

std::string_view exportField(std::string_view line, const SeparatorPositions& separators, std::size_t number)
{
    const std::size_t index = number - 1;
    // Number 0 wraps round to the largest index and so gives an empty field too; an index equal to
    // the count is the field after the last separator.
    if (index > separators.count)
        return {};
    const std::size_t begin = index == 0 ? 0 : separators.at[index - 1] + 1;
    // In "ab;cd", with its separator at 2, field 2 runs from 3 to 5, the line's size.
    const std::size_t end = index < separators.count ? separators.at[index] : line.size();
    return line.substr(begin, end - begin);
}

ExportFields::ExportFields(std::string_view line, const SeparatorPositions& separators)
{
    for (std::size_t number = 1; number <= kExportFieldCount; ++number)
        fields_[number - 1] = exportField(line, separators, number);
}

}  // namespace eleves
