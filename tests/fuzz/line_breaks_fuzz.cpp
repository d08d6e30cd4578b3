// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// The line list against the plain model: which bytes end lines, where the text
// ends, how many lines there are and how much of each is handed back; and that
// its capacity bounds the text as held, with CR LF line breaks.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "conversion/failure.h"
#include "conversion/input_lines.h"
#include "tests/support/reference_conversion.h"

namespace {

bool fits(const std::string& text, std::size_t capacity)
{
    eleves::InputLines lines(capacity);
    try {
        lines.loadFromText(text);
        return true;
    } catch (const eleves::Failure&) {
        return lines.lineCount() == 0 ? false : (__builtin_trap(), false);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> expected = eleves::test::referenceLines(text);

    eleves::InputLines lines;
    lines.loadFromText(text);
    if (lines.lineCount() != expected.size())
        __builtin_trap();
    for (std::size_t number = 0; number < expected.size(); ++number)
        if (lines.line(number) != expected[number])
            __builtin_trap();

    const std::size_t held = eleves::test::referenceHeldSize(text);
    if (!fits(text, held) || (held > 0 && fits(text, held - 1)))
        __builtin_trap();
    return 0;
}
