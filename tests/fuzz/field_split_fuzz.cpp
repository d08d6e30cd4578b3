// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// The fields that a line's row is made of, split at the separators that the
// conversion finds, against the plain model, for any bytes; and that no field
// reaches outside the line.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "tests/support/row_fields_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly the line's size, so that AddressSanitizer sees any read past it.
    const auto bytes = std::make_unique<char[]>(size);
    __builtin_memcpy(bytes.get(), data, size);
    const std::string_view line(bytes.get(), size);
    // A line as the line list holds it: up to its first break.
    if (!eleves::test::rowFieldsUnlikeTheModels(line.substr(0, line.find_first_of(std::string_view("\r\n\0", 3))))
             .empty())
        __builtin_trap();
    return 0;
}
