// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "tests/support/reference_conversion.h"

namespace eleves::test {

namespace {

constexpr char kCr = 13;
constexpr char kLf = 10;

// The text as held: up to the first NUL, every line break made CR LF.
std::string heldText(std::string_view file)
{
    std::string text;
    for (std::size_t index = 0; index < file.size(); ++index) {
        const char byte = file[index];
        if (byte == '\0')
            break;
        if (byte == kCr && index + 1 < file.size() && file[index + 1] == kLf) {
            text += "\r\n";
            ++index;
        } else if (byte == kCr || byte == kLf) {
            text += "\r\n";
        } else {
            text += byte;
        }
    }
    return text;
}

}  // namespace

std::size_t referenceHeldSize(std::string_view file)
{
    return heldText(file).size();
}

std::vector<std::string> referenceLines(std::string_view file)
{
    const std::string text = heldText(file);
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == kCr) {
            // Held text has a CR only as the first byte of CR LF.
            lines.push_back(line);
            line.clear();
            ++index;
        } else {
            line += text[index];
        }
    }
    // The bytes after the last break make a last line only when there are some.
    if (!line.empty())
        lines.push_back(line);
    for (std::string& each : lines)
        if (each.size() > 4096)
            each.resize(4096);
    return lines;
}

std::vector<std::string> referenceFields(std::string_view line)
{
    std::vector<std::string> fields(12);
    std::size_t position = 0;
    bool lineEnded = false;
    for (std::string& field : fields) {
        // The fields after the end of the line stay empty.
        if (lineEnded)
            break;
        while (position < line.size() && line[position] != ';') {
            field += line[position];
            ++position;
        }
        if (position < line.size())
            ++position;
        else
            lineEnded = true;
    }
    return fields;
}

std::string referenceConversion(std::string_view file)
{
    std::string student;
    for (const std::string& line : referenceLines(file)) {
        const std::vector<std::string> fields = referenceFields(line);
        if (fields[3] != "Eleve")
            continue;
        for (const int number : {2, 3, 6, 5, 10, 11})
            student += fields[static_cast<std::size_t>(number - 1)] + ",";
        student += "\r\n";
    }
    student += "1,TEST,TAVIRO,NALU,,,\r\n";
    student += "2,TEST,GRELK,BOVI,,,\r\n";
    return student;
}

}  // namespace eleves::test
