// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// The split of a line into its twelve fields against the plain model, for any
// bytes; and that no field reaches outside the line.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "conversion/export_fields.h"
#include "tests/support/reference_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly the line's size, so that AddressSanitizer sees any read past it.
    const auto line = std::make_unique<char[]>(size);
    __builtin_memcpy(line.get(), data, size);
    const std::string_view view(line.get(), size);

    const eleves::ExportFields fields(view);
    const std::vector<std::string> expected = eleves::test::referenceFields(view);
    for (std::size_t number = 1; number <= eleves::kExportFieldCount; ++number) {
        const std::string_view field = fields.field(number);
        if (field != expected[number - 1])
            __builtin_trap();
        if (!field.empty() && (field.data() < view.data() || field.data() + field.size() > view.data() + view.size()))
            __builtin_trap();
    }
    return 0;
}
