// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>
#include <string_view>

#include "conversion/byte_scanner.h"

namespace eleves {

// The rules of lines in an export, for every way of reading one: CR LF, a lone
// LF and a lone CR each end a line; the text ends at its first NUL. The text is
// held as if every break were CR LF, so a lone break counts one byte more.

// How a line ends, and where the next one starts.
struct LineEnd {
    enum class Kind {
        CrLf,
        LoneBreak,
        // The NUL that ends the text: nothing from here on counts.
        Nul,
        // The last bytes of the text, with no break after them.
        EndOfText,
        // The bytes stop before it is known how the line ends: no break in them
        // yet, or a CR as their last byte, which an LF may follow.
        NeedsMore,
    };

    Kind kind;
    // Where the line's own bytes stop: at its break, at the NUL, or where the
    // bytes stop.
    std::size_t end;
    // Where the next line starts: after the break.
    std::size_t next;

    bool endsText() const { return kind == Kind::Nul || kind == Kind::EndOfText; }
};

// How the line ends whose first CR, LF or NUL is at `stop` in `bytes`, as
// ByteScanner::nextBreak finds it (`bytes.size()` when there is none).
// `final`: nothing follows `bytes`. Inline: it runs for every line.
inline LineEnd lineEndAt(std::string_view bytes, std::size_t stop, bool final)
{
    using Kind = LineEnd::Kind;
    const std::size_t size = bytes.size();
    if (stop == size)
        return {final ? Kind::EndOfText : Kind::NeedsMore, size, size};
    if (bytes[stop] == '\0')
        return {Kind::Nul, stop, size};
    if (bytes[stop] == '\n')
        return {Kind::LoneBreak, stop, stop + 1};
    if (stop + 1 < size)
        return bytes[stop + 1] == '\n' ? LineEnd{Kind::CrLf, stop, stop + 2} : LineEnd{Kind::LoneBreak, stop, stop + 1};
    return final ? LineEnd{Kind::LoneBreak, stop, size} : LineEnd{Kind::NeedsMore, stop, stop};
}

// The line that starts at `start`: how it ends.
inline LineEnd findLineEnd(ByteScanner& scanner, std::string_view bytes, std::size_t start, bool final)
{
    return lineEndAt(bytes, scanner.nextBreak(start), final);
}

// The first place at or after `at` (at least 1) where a line starts, `bytes`
// continuing past its end; npos when `bytes` do not tell.
std::size_t firstLineStart(std::string_view bytes, std::size_t at);

// Where the text in `bytes` ends: at the first NUL, or at their end.
std::size_t textEnd(std::string_view bytes);

// The size of a text as held, from its bytes up to the end of the text and the
// lone breaks among them.
constexpr std::size_t heldSize(std::size_t textBytes, std::size_t loneBreaks)
{
    return textBytes + loneBreaks;
}

// Whether `bytes` bytes of export fit in `capacity` whatever their breaks: held,
// no byte takes more than two.
constexpr bool fitsWhateverTheBreaks(std::size_t bytes, std::size_t capacity)
{
    return bytes <= capacity / 2;
}

}  // namespace eleves
