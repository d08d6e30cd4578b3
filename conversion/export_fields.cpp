#include "conversion/export_fields.h"

#include <algorithm>

namespace eleves {

ExportFields::ExportFields(std::string_view line)
{
    std::size_t position = 0;
    for (std::string_view& field : fields_) {
        if (position > line.size())
            break;
        const std::size_t separator = std::min(line.find(';', position), line.size());
        field = line.substr(position, separator - position);
        position = separator + 1;
    }
}

}  // namespace eleves
