/*
 * Checks that bytes decoded for display can be encoded back unchanged, and that edits follow the
 * encoding chosen for the text. Each case passes its bytes through decodeForDisplay, compares the
 * encoding it picked, and gives text and encoding back to encodeText.
 */
#include "ui/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace eleves {
namespace {

struct DecodingCase {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
};

// Literals such as "\xa9""a" are split because a hex escape would otherwise swallow the letter
// after it. The separators and frame marks are well-formed UTF-8, yet are expected as
// Windows-1252.
const DecodingCase kDecodingCases[] = {
    {"empty", "", TextEncoding::Windows1252},
    {"ascii", "a,b,\r\n", TextEncoding::Windows1252},
    {"accentsInUtf8", "L\xc3\xa9""a,\xe2\x82\xac,\xf0\x9f\x98\x80,\xc2\xa0", TextEncoding::Utf8},
    {"accentsInWindows1252", "L\xe9""a,\x80", TextEncoding::Windows1252},
    {"truncatedSequence", "L\xc3", TextEncoding::Windows1252},
    {"overlongSlash", "\xc0\xaf", TextEncoding::Windows1252},
    {"encodedSurrogate", "\xed\xa0\x80", TextEncoding::Windows1252},
    {"lineSeparator", "a\xe2\x80\xa8""b", TextEncoding::Windows1252},
    {"paragraphSeparator", "a\xe2\x80\xa9""b", TextEncoding::Windows1252},
    {"frameMarks", "a\xef\xb7\x90\xef\xb7\x91", TextEncoding::Windows1252},
    {"byteOrderMark", "\xef\xbb\xbf""a", TextEncoding::Utf8},
};

class Decodings : public testing::TestWithParam<DecodingCase> {};

TEST_P(Decodings, areChosenSoThatEveryByteComesBack)
{
    const DecodedText shown = decodeForDisplay(GetParam().bytes);
    EXPECT_EQ(shown.encoding, GetParam().encoding);
    EXPECT_EQ(encodeText(shown.text, shown.encoding), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(TextEncoding, Decodings, testing::ValuesIn(kDecodingCases), test::CaseName());

TEST(TextEncoding, encodesEditsInTheEncodingOfTheText)
{
    // The last character, U+03A9, has no Windows-1252 byte, so it becomes "?" there.
    const QString edited = QString::fromUtf16(u"\u00e9\u20ac\u03a9");
    EXPECT_EQ(encodeText(edited, TextEncoding::Utf8), "\xc3\xa9\xe2\x82\xac\xce\xa9");
    EXPECT_EQ(encodeText(edited, TextEncoding::Windows1252), "\xe9\x80?");
}

}  // namespace
}  // namespace eleves
