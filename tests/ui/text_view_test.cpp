// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/text_view_utf16.h"
#include "ui/text_view_utf8.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "tests/support/case_name.h"

namespace eleves {
namespace {

// displayLength fixes the size of the buffer before decodeInto fills it, so the two must agree on
// the number of UTF-16 units; a length too large would leave null characters at the end.
std::u16string shown(std::string_view bytes, TextEncoding encoding)
{
    std::u16string text(displayLength(bytes, encoding), u'\0');
    decodeInto(bytes, encoding, text);
    return text;
}

struct DecodingCase {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
};

// Bytes that are not strict UTF-8 must fall back to Windows-1252. The limits are tried from both
// sides: f4 8f bf bf is U+10FFFF, the last code point, while f4 90 80 80 would be U+110000. The
// separators and U+FDD0, U+FDD1 are well-formed, but are expected to fall back too.
const DecodingCase kDecodingCases[] = {
    {"empty", "", TextEncoding::Windows1252},
    {"ascii", "a,b,\r\n", TextEncoding::Windows1252},
    {"accentsInUtf8", "L\xc3\xa9""a,\xe2\x82\xac,\xf0\x9f\x98\x80,\xc2\xa0", TextEncoding::Utf8},
    {"accentsInWindows1252", "L\xe9""a,\x80", TextEncoding::Windows1252},
    {"truncatedSequence", "L\xc3", TextEncoding::Windows1252},
    {"truncatedFourBytes", "a\xf0\x9f\x98", TextEncoding::Windows1252},
    {"overlongSlash", "\xc0\xaf", TextEncoding::Windows1252},
    {"overlongThreeBytes", "\xe0\x80\xaf", TextEncoding::Windows1252},
    {"encodedSurrogate", "\xed\xa0\x80", TextEncoding::Windows1252},
    {"beyondUnicode", "\xf4\x90\x80\x80", TextEncoding::Windows1252},
    {"lastCharacter", "\xf4\x8f\xbf\xbf", TextEncoding::Utf8},
    {"loneContinuation", "a\x80", TextEncoding::Windows1252},
    {"lineSeparator", "a\xe2\x80\xa8""b", TextEncoding::Windows1252},
    {"paragraphSeparator", "a\xe2\x80\xa9""b", TextEncoding::Windows1252},
    {"frameMarks", "a\xef\xb7\x90\xef\xb7\x91", TextEncoding::Windows1252},
    {"byteOrderMark", "\xef\xbb\xbf""a", TextEncoding::Utf8},
};

class Decodings : public testing::TestWithParam<DecodingCase> {};

TEST_P(Decodings, areChosenSoThatEveryByteComesBack)
{
    const TextEncoding encoding = displayEncoding(GetParam().bytes);
    EXPECT_EQ(encoding, GetParam().encoding);
    EXPECT_EQ(encodeText(shown(GetParam().bytes, encoding), encoding), GetParam().bytes);
}

// What a text area that holds UTF-8 is given, and what it gives back.
TEST_P(Decodings, reachAUtf8AreaAsTheirCharactersAndComeBack)
{
    const TextEncoding encoding = displayEncoding(GetParam().bytes);
    std::string held;
    forEachUtf8Piece(GetParam().bytes, encoding, [&held](std::string_view piece) { held += piece; });
    // The expected text takes another route: decoded to UTF-16, encoded as UTF-8, then each CR LF
    // cut to its LF. The pieces must add up to the same bytes.
    std::string expected = encodeText(shown(GetParam().bytes, encoding), TextEncoding::Utf8);
    for (std::size_t at; (at = expected.find("\r\n")) != std::string::npos;)
        expected.erase(at, 1);
    EXPECT_EQ(held, expected);
    // The length announced must be that of the text without the dropped CRs, not that of the
    // input.
    EXPECT_EQ(utf8Length(GetParam().bytes, encoding), held.size());
    // The CRs dropped on the way in are put back here, so the round trip is exact.
    EXPECT_EQ(encodeUtf8Text(held, encoding), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(TextView, Decodings, testing::ValuesIn(kDecodingCases), test::CaseName());

TEST(TextView, handsLargeRowsOverInPiecesOfWholeCharacters)
{
    std::string bytes;
    // A row is 997 + 2 + 2 = 1001 bytes, so the loop stops after 3143 rows, at 3,146,143 bytes. In
    // UTF-8 a row takes 997 + 2 + 3 + 1 = 1003 bytes, since the accent and the euro sign grow and
    // the CR goes.
    while (bytes.size() < (std::size_t{3} << 20))
        bytes += std::string(997, 'a') + "\xe9\x80\r\n";
    std::string held;
    std::size_t pieces = 0;
    forEachUtf8Piece(bytes, TextEncoding::Windows1252, [&](std::string_view piece) {
        ++pieces;
        // A piece cut inside a multi-byte character would not be valid UTF-8, and displayEncoding
        // would then answer Windows-1252.
        EXPECT_EQ(displayEncoding(piece), TextEncoding::Utf8) << "piece " << pieces << " splits a character";
        held += piece;
    });
    // With a single piece, no cut would have been tested.
    EXPECT_GT(pieces, 1u);
    EXPECT_EQ(held.size(), utf8Length(bytes, TextEncoding::Windows1252));
    EXPECT_EQ(encodeUtf8Text(held, TextEncoding::Windows1252), bytes);
}

TEST(TextView, givesAUtf8AreaEachCrLfAsOneLf)
{
    // The second text mixes two CR LF, a lone CR and a lone LF; only the pairs lose their CR,
    // which leaves three LFs, as many as before.
    for (const std::string& bytes : {std::string("a\r\nb\r\n"), std::string("\xe9\r\n\r\nb\rc\nd"),
                                     std::string("L\xc3\xa9""a\r\n\r\n")}) {
        const TextEncoding encoding = displayEncoding(bytes);
        std::string held;
        forEachUtf8Piece(bytes, encoding, [&held](std::string_view piece) { held += piece; });
        EXPECT_EQ(held.find("\r\n"), std::string::npos) << held;
        EXPECT_EQ(held.size(), utf8Length(bytes, encoding));
        EXPECT_EQ(std::count(held.begin(), held.end(), '\n'), std::count(bytes.begin(), bytes.end(), '\n'));
    }
}

TEST(TextView, savesEveryLineEndOfAUtf8AreaAsCrLf)
{
    // CR LF counts as one line end, a lone CR or LF as one each. So "\r\r\n" is a CR and then a CR
    // LF, giving two line ends, and "\n\r" also gives two.
    for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Windows1252})
        EXPECT_EQ(encodeUtf8Text("a\nb\rc\r\nd\r\r\ne\n\rf\r", encoding), "a\r\nb\r\nc\r\nd\r\n\r\ne\r\n\r\nf\r\n");
}

TEST(TextView, showsUtf8AsItsCharacters)
{
    EXPECT_EQ(shown("L\xc3\xa9""a\xe2\x82\xac\xf0\x9f\x98\x80", TextEncoding::Utf8), u"L\u00e9a\u20ac\U0001F600");
}

TEST(TextView, readsEveryByteInWindows1252AndGivesItBack)
{
    std::string bytes;
    // The counter is an int because a byte-sized one would wrap before it reached 256.
    for (int byte = 0; byte < 256; ++byte)
        bytes.push_back(static_cast<char>(byte));
    const std::u16string text = shown(bytes, TextEncoding::Windows1252);
    // One UTF-16 unit for each byte, including the bytes to which Windows-1252 assigns no
    // character.
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(encodeText(text, TextEncoding::Windows1252), bytes);
}

TEST(TextView, showsWindows1252BytesAsTheirCharacters)
{
    // 0x81 has no character in Windows-1252 and is shown as U+0081, so that it can still be given
    // back.
    EXPECT_EQ(shown("\x80\x81\x8a\x9f\xa0\xe9\xff", TextEncoding::Windows1252),
              u"\u20ac\u0081\u0160\u0178\u00a0\u00e9\u00ff");
}

TEST(TextView, encodesEditsInTheEncodingOfTheText)
{
    const std::u16string edited = u"\u00e9\u20ac\u03a9\U0001F600";
    EXPECT_EQ(encodeText(edited, TextEncoding::Utf8), "\xc3\xa9\xe2\x82\xac\xce\xa9\xf0\x9f\x98\x80");
    // The last character is a surrogate pair in UTF-16, yet gives a single "?": the replacement
    // goes by character, not by unit.
    EXPECT_EQ(encodeText(edited, TextEncoding::Windows1252), "\xe9\x80??");
}

// What enters a text area is shown as the save will write it.
TEST(TextView, showsWhatEntersAnAreaAsItWillBeSaved)
{
    const std::u16string typed = u"\u0141\u00f3d\u017a \u0100 \u00e9\u20ac \U0001F600\u2028.";
    // U+2028 stays as it is here, although encodeText writes it as CR LF; only characters that
    // would be saved as "?" are changed.
    EXPECT_EQ(asSaved(typed, TextEncoding::Windows1252), u"?\u00f3d? ? \u00e9\u20ac ?\u2028.");
    EXPECT_EQ(asSaved(typed, TextEncoding::Utf8), typed);
    const std::u16string unpaired = {u'a', char16_t(0xD800), u'b'};
    EXPECT_EQ(asSaved(unpaired, TextEncoding::Utf8), u"a?b");
    // Saved, it gives back what was shown.
    EXPECT_EQ(encodeText(asSaved(typed, TextEncoding::Windows1252), TextEncoding::Windows1252),
              encodeText(typed, TextEncoding::Windows1252));
}

TEST(TextView, savesUnpairedSurrogatesAsQuestionMarks)
{
    // One high surrogate followed by a letter, and one low surrogate at the very end; neither has
    // its other half, so neither encoding can write it.
    const std::u16string edited = {u'a', char16_t(0xD800), u'b', char16_t(0xDC00)};
    EXPECT_EQ(encodeText(edited, TextEncoding::Utf8), "a?b?");
    EXPECT_EQ(encodeText(edited, TextEncoding::Windows1252), "a?b?");
}

TEST(TextView, savesLineAndParagraphSeparatorsAsCrLf)
{
    for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Windows1252})
        EXPECT_EQ(encodeText(u"a\u2028b\u2029c", encoding), "a\r\nb\r\nc");
}

}  // namespace
}  // namespace eleves
