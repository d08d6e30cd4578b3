#include "conversion/export_fields.h"

namespace eleves {

SeparatorPositions findSeparators(std::string_view line)
{
    SeparatorPositions separators;
    for (std::size_t position = line.find(';'); position != std::string_view::npos && separators.count < kExportFieldCount;
         position = line.find(';', position + 1))
        separators.at[separators.count++] = position;
    return separators;
}

ExportFields::ExportFields(std::string_view line, const SeparatorPositions& separators)
{
    std::size_t start = 0;
    for (std::size_t index = 0; index < separators.count; ++index) {
        fields_[index] = line.substr(start, separators.at[index] - start);
        start = separators.at[index] + 1;
    }
    if (separators.count < kExportFieldCount)
        fields_[separators.count] = line.substr(start);
}

}  // namespace eleves
