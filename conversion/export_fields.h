#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace eleves {

constexpr std::size_t kExportFieldCount = 12;

// The twelve fields of an export line, numbered 1 to 12: field j is the bytes
// between the (j-1)-th and the j-th ";". Views into the line.
class ExportFields {
public:
    // Splits `line` at its first twelve ";"; whatever follows the twelfth is not
    // read. In a line with fewer, the last field runs to the line's end and the
    // fields after it are empty.
    explicit ExportFields(std::string_view line);

    std::string_view field(std::size_t number) const { return fields_[number - 1]; }

private:
    std::array<std::string_view, kExportFieldCount> fields_;
};

}  // namespace eleves
