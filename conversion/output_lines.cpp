#include "conversion/output_lines.h"

#include "conversion/student_file.h"

namespace eleves {

void OutputLines::appendRow(std::string_view row)
{
    text_.append(row);
    text_.append("\r\n");
}

void OutputLines::saveToFile(const std::string& fileName) const
{
    saveStudentFile(fileName, text_);
}

}  // namespace eleves
