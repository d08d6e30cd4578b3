#include "conversion/output_lines.h"

namespace eleves {

void OutputLines::appendRow(std::string_view row)
{
    text_.append(row);
    text_.append("\r\n");
}

}  // namespace eleves
