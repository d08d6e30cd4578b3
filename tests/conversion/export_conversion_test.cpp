// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/export_conversion.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

#include <string>

namespace eleves {
namespace {

using namespace std::string_literals;

// Runs whole exports, given as text, through InputLines and convertExport, and compares all the
// bytes of OutputLines with those expected. A line gives a row when its fourth field is exactly
// Eleve. The result ends with kTestRows whatever the export holds, so every expectation here adds
// them. convertText starts from an empty output; only the last test starts from one that holds a
// row.
const std::string kTestRows = "1,TEST,TAVIRO,NALU,,,\r\n2,TEST,GRELK,BOVI,,,\r\n";

// Returns a string of its own, since the OutputLines the text comes from ends with this call.
std::string convertText(std::string exportText)
{
    InputLines input;
    input.loadFromText(std::move(exportText));
    OutputLines output;
    convertExport(input, output);
    return std::string(output.wholeText());
}

// pupilRows leaves out the test rows, which the test adds: an export without pupils has "" here.
struct RowCase {
    const char* name;
    std::string exportText;
    std::string pupilRows;
};

// A row is fields 2, 3, 6, 5, 10 and 11, each followed by a comma. Quotes do not hold a field
// together: A;"B;C";Eleve is cut into A, "B, C" and Eleve, so Eleve lands in field 4, and the
// comma in the expected "B,C" is the one that follows field 2.
const RowCase kRowCases[] = {
    {"emptyExport", "", ""},
    {"pupilLine", "A;B;C;Eleve;E;F;G;H;I;J;K;L;", "B,C,F,E,J,K,\r\n"},
    {"bytesAfterTwelfthField", "A;B;C;Eleve;E;F;G;H;I;J;K;L;M;N", "B,C,F,E,J,K,\r\n"},
    {"semicolonsAfterTwelfthField", "A;B;C;Eleve;E;F;G;H;I;J;K;L;;;", "B,C,F,E,J,K,\r\n"},
    {"allOtherFieldsEmpty", ";;;Eleve;;;;;;;;;", ",,,,,,\r\n"},
    {"shortestPupilLine", ";;;Eleve", ",,,,,,\r\n"},
    {"oneByteTooShortForAPupil", ";;Eleve", ""},
    {"fewerFieldsAreEmpty", "A;B;C;Eleve;E;F", "B,C,F,E,,,\r\n"},
    {"endsWithProfile", "A;B;C;Eleve", "B,C,,,,,\r\n"},
    {"headingLine", "id;numero;classe;profil;prenom;nom;naissance;mail;uai;login;code;date;", ""},
    {"wordElsewhere", "Eleve;Eleve;Eleve;Enseignant;Eleve;Eleve;Eleve;Eleve;Eleve;Eleve;Eleve;Eleve;", ""},
    {"quotedSemicolonMovesProfileAway", "A;\"B;C\";D;Eleve;E;F;G;H;I;J;K;L;", ""},
    {"quotedSemicolonMovesProfileInto", "A;\"B;C\";Eleve;E;F;G;H;I;J;K;L;", "\"B,C\",F,E,J,K,\r\n"},
    {"commaAndQuotesKept", "A;x,y;\"c\";Eleve; e ;\tf;G;H;I;j,k;K;L;", "x,y,\"c\",\tf, e ,j,k,K,\r\n"},
    {"identicalLinesBothKept", "A;B;C;Eleve;E;F;G;H;I;J;K;L;\r\nA;B;C;Eleve;E;F;G;H;I;J;K;L;",
     "B,C,F,E,J,K,\r\nB,C,F,E,J,K,\r\n"},
    {"orderOfLinesKept", "1;P;;Eleve;;;;;;;;;\r\n2;R;;Responsable;;;;;;;;;\r\n3;Q;;Eleve;;;;;;;;;\n",
     "P,,,,,,\r\nQ,,,,,,\r\n"},
    {"blankLinesPassedOver", "\r\n\r\nA;B;C;Eleve;E;F;G;H;I;J;K;L;\r\n\r\n", "B,C,F,E,J,K,\r\n"},
};

class PupilRows : public testing::TestWithParam<RowCase> {};

TEST_P(PupilRows, areMadeForPupilLinesAndFollowedByTheTestRows)
{
    EXPECT_EQ(convertText(GetParam().exportText), GetParam().pupilRows + kTestRows);
}

INSTANTIATE_TEST_SUITE_P(ExportConversion, PupilRows, testing::ValuesIn(kRowCases),
                         test::CaseName());

class NearMisses : public testing::TestWithParam<std::string> {};

TEST_P(NearMisses, ofTheProfileGiveNoRow)
{
    EXPECT_EQ(convertText("A;B;C;" + GetParam() + ";E;F;G;H;I;J;K;L;"), kTestRows);
}

// The profile must match byte for byte: another case, a space, a tab, quotes, an accent, or a
// letter more or less makes the line no pupil's.
INSTANTIATE_TEST_SUITE_P(ExportConversion, NearMisses,
                         testing::Values("eleve", "ELEVE", "eLeve", " Eleve", "Eleve ", "\tEleve", "Eleve\t",
                                         "\"Eleve\"", "El\xe8ve", "\xc3\x89leve", "Elev", "Eleves", "EEleve", ""));

TEST(ExportConversion, passesEveryByteOfAFieldUnchanged)
{
    std::string field;
    // An int, because a char could never reach 256 and the loop would not end. The three bytes
    // skipped would cut the field or the line.
    for (int byte = 1; byte < 256; ++byte)
        if (byte != '\r' && byte != '\n' && byte != ';')
            field.push_back(static_cast<char>(byte));
    EXPECT_EQ(convertText("A;" + field + ";C;Eleve;E;F;G;H;I;J;" + field + ";L;"),
              field + ",C,F,E,J," + field + ",\r\n" + kTestRows);
}

TEST(ExportConversion, seesOnlyTheFirst4096BytesOfALine)
{
    // Field 10 starts before the cut and runs past it; field 11 lies wholly beyond.
    const std::string head = "A;B;C;Eleve;E;F;G;H;I;";
    // The head is 22 bytes, so 4071 "j" fill the line up to byte 4093. Three of the six "J" fall
    // before the cut at 4096 and three after it, hence the three bytes taken off the expected
    // field.
    const std::string field10 = std::string(4096 - head.size() - 3, 'j') + "JJJJJJ";
    const std::string line = head + field10 + ";K;L;";
    EXPECT_EQ(convertText(line + "\r\n"), "B,C,F,E," + field10.substr(0, field10.size() - 3) + ",,\r\n" + kTestRows);
}

TEST(ExportConversion, appendsAfterRowsAlreadyHeld)
{
    InputLines input;
    input.loadFromText("A;B;C;Eleve;E;F;G;H;I;J;K;L;");
    OutputLines output;
    // This row must survive: convertExport adds to the output it is given and does not clear it.
    output.appendRow("kept");
    convertExport(input, output);
    EXPECT_EQ(output.wholeText(), "kept\r\nB,C,F,E,J,K,\r\n" + kTestRows);
}

}  // namespace
}  // namespace eleves
