#include "conversion/export_conversion.h"

#include <string>

#include "conversion/export_fields.h"

namespace eleves {

namespace {

constexpr std::string_view kPupilProfile = "Eleve";
constexpr std::size_t kPupilRowFields[] = {2, 3, 6, 5, 10, 11};

void makePupilRow(const ExportFields& fields, std::string& row)
{
    row.clear();
    for (const std::size_t number : kPupilRowFields) {
        row.append(fields.field(number));
        row.push_back(',');
    }
}

}  // namespace

void convertExport(const InputLines& input, OutputLines& output)
{
    std::string row;
    const std::size_t lineCount = input.lineCount();
    for (std::size_t number = 0; number < lineCount; ++number) {
        const ExportFields fields(input.line(number));
        if (fields.field(4) != kPupilProfile)
            continue;
        makePupilRow(fields, row);
        output.appendRow(row);
    }
    output.appendRow(kFirstTestRow);
    output.appendRow(kSecondTestRow);
}

}  // namespace eleves
