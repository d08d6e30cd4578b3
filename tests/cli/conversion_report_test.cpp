// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "cli/conversion_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "conversion/line_tally.h"
#include "conversion/output_lines.h"
#include "conversion/whole_lines_conversion.h"
#include "conversion/streaming/streamed_student_file.h"
#include "tests/support/case_name.h"
#include "tests/support/conversion_ways.h"
#include "tests/support/export_texts.h"
#include "tests/support/temp_dir.h"

namespace eleves {
namespace {

using namespace std::string_literals;

// The lines of `text`, whatever their breaks, up to a NUL.
std::vector<std::string> splitLines(const std::string& text)
{
    // A "\r\n" pair ends two lines here: "a\r\nb" gives "a", "" and "b". The extra empty lines do
    // no harm to the caller, which passes over short fields, but positions in this list are not
    // the line numbers of a report.
    std::vector<std::string> lines;
    std::string line;
    for (const char byte : text.substr(0, text.find('\0'))) {
        if (byte == '\r' || byte == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(byte);
        }
    }
    // What follows the last break is a line too, even when empty: the result holds at least one
    // line, and a text ended by a NUL keeps its last piece.
    lines.push_back(line);
    return lines;
}

std::vector<std::string> splitFields(const std::string& line)
{
    // Starting with one empty field makes back() valid from the first byte. The twelve semicolons
    // of a pupil() row give thirteen fields, the last one holding only what follows the final
    // semicolon.
    std::vector<std::string> fields(1);
    for (const char byte : line) {
        if (byte == ';')
            fields.emplace_back();
        else
            fields.back().push_back(byte);
    }
    return fields;
}

// French groups digits with a narrow no-break space: "_" stands for it here.
std::string withGroups(const std::string& text)
{
    // Every "_" is replaced, so an expected report cannot ask for a real underscore.
    std::string grouped;
    for (const char byte : text) {
        if (byte == '_')
            grouped += "\u202F";
        else
            grouped.push_back(byte);
    }
    return grouped;
}

// The tally of `text` converted at once, as the window's conversion does it.
LineTally tallyOf(const std::string& text)
{
    // The rows need somewhere to go but are dropped on return: the reports are made from the tally
    // alone.
    LineTally tally;
    OutputLines rows;
    convertWholeLines(text, rows, tally);
    return tally;
}

// The name given here must stay the one written in kFirstLine. `size` counts the whole text, bytes
// after a NUL included; without it the report cannot say how many were ignored.
std::string reportOf(const std::string& text, std::optional<std::size_t> size)
{
    return conversionReport("export.csv", tallyOf(text), size);
}

// A row that the conversion keeps, as its field 4 is "Eleve". Names may repeat from row to row,
// but the identifier (field 10) has no default: two rows that share one add a line on duplicates
// to the report.
std::string pupil(const std::string& number, const std::string& identifier, const std::string& name = "Levy",
                  const std::string& firstName = "Zoe")
{
    return "U" + number + ";" + number + ";6A;Eleve;" + firstName + ";" + name + ";2012;m;0751;" + identifier +
           ";CODE" + number + ";d;\r\n";
}

// A full row around a chosen field 4: with its twelve semicolons it does not count among the short
// lines, so a case shows the effect of its profile alone.
std::string withProfile(const std::string& number, const std::string& profile)
{
    return "U" + number + ";" + number + ";6A;" + profile + ";Marc;Petit;;;0751;marc.petit" + number + ";ZZ;d;\r\n";
}

// Numbers start at 1, as the report's lines do: where these rows open the export, `number` is also
// the line's number.
std::string lines(int count, const std::function<std::string(int)>& line)
{
    std::string text;
    for (int number = 1; number <= count; ++number)
        text += line(number);
    return text;
}

// Built by appending: GCC 12 warns wrongly of overlapping copies in "x" + string.
std::string numbered(std::string prefix, int number)
{
    return prefix.append(std::to_string(number));
}

// One row of the table behind three tests: the exact report, the search for pupils' fields, and
// the conversion in parts.
struct ReportCase {
    const char* name;
    // Raw bytes, in whatever encoding the case is about. A text with a NUL needs the "s" suffix on
    // its literal, as a plain one would end at the NUL.
    std::string exportText;
    // The whole report, first line included, with "_" where a number's digits are grouped.
    std::string report;
    // The export's size as the tool knows it; none for a pipe.
    bool sizeKnown = true;
};

// The name before the second colon is the one that reportOf passes.
const char* const kFirstLine = "eleves-convert: export.csv : ";

std::vector<ReportCase> reportCases()
{
    const std::string head = kFirstLine;
    // Some literals are split after a hexadecimal escape, as in "a\x01" "b": the escape would
    // otherwise take the next letter, "b" or "E", for one more digit. Long profiles are cut at 40
    // bytes but never inside a character: 50 "p" leave 40, while 39 "a" and a two-byte "é" leave
    // the 39. With 1,100 profiles before it, "ELEVE" comes too late to be kept by name: its 2
    // lines count under "autres", yet their numbers are still listed.
    return {
        {"aCleanExportGivesTheFirstLineAlone", pupil("1", "zoe.levy") + pupil("2", "ana.roy", "Roy", "Ana"),
         head + "2 lignes lues, 2 élèves gardés, 2 lignes de test ajoutées.\n"},
        {"anEmptyExport", "", head + "0 ligne lue, 0 élève gardé, 2 lignes de test ajoutées.\n"},
        {"linesPassedOverByProfileMostFirst",
         withProfile("1", "Parent") + ";;;;;;;;;;;;\r\n" + withProfile("3", "Parent") + pupil("4", "zoe.levy") +
             withProfile("5", "Enseignant") + ";;;;;;;;;;;;\r\n" + withProfile("7", "Parent"),
         head + "7 lignes lues, 1 élève gardé, 2 lignes de test ajoutées.\n"
                "  Lignes passées, par profil (champ 4) : Parent 3, (vide) 2, Enseignant 1.\n"},
        {"nearMissesByCaseBlanksAndQuotationMarks",
         withProfile("1", "ELEVE") + pupil("2", "zoe.levy") + withProfile("3", "eleve") +
             withProfile("4", " Eleve\t") + withProfile("5", "\"Eleve\"") + withProfile("6", "ELEVE") +
             withProfile("7", "'eleve'") + withProfile("8", "Elev") + withProfile("9", "Eleves"),
         head + "9 lignes lues, 1 élève gardé, 2 lignes de test ajoutées.\n"
                "  Lignes passées, par profil (champ 4) : ELEVE 2, eleve 1,  Eleve\\x09 1, \"Eleve\" 1, 'eleve' 1, "
                "Elev 1, Eleves 1.\n"
                "  Profil proche de « Eleve » mais différent : 6 lignes (« ELEVE » 2, « eleve » 1, «  Eleve\\x09 » 1, "
                "« \"Eleve\" » 1, « 'eleve' » 1) : lignes 1, 3, 4, 5, 6, 7.\n"},
        {"nearMissesWithAccentsInUtf8",
         withProfile("1", "\xC3\x89l\xC3\xA8ve") + withProfile("2", "E\xCC\x81le\xCC\x80ve") +
             withProfile("3", "\xC2\xAB\xC2\xA0" "Eleve\xC2\xA0\xC2\xBB") + pupil("4", "zoe.levy", "L\xC3\xA9vy"),
         head + "4 lignes lues, 1 élève gardé, 2 lignes de test ajoutées.\n"
                "  Lignes passées, par profil (champ 4) : Élève 1, E\xCC\x81le\xCC\x80ve 1, «\u00A0Eleve\u00A0» 1.\n"
                "  Profil proche de « Eleve » mais différent : 3 lignes (« Élève » 1, « E\xCC\x81le\xCC\x80ve » 1, "
                "« «\u00A0Eleve\u00A0» » 1) : lignes 1, 2, 3.\n"
                "  Le fichier élèves est en UTF-8, comme l'export.\n"},
        {"nearMissesWithAccentsInWindows1252",
         withProfile("1", "\xC9l\xE8ve") + withProfile("2", "\xAB" "Eleve\xBB") + pupil("3", "zoe.levy"),
         head + "3 lignes lues, 1 élève gardé, 2 lignes de test ajoutées.\n"
                "  Lignes passées, par profil (champ 4) : Élève 1, «Eleve» 1.\n"
                "  Profil proche de « Eleve » mais différent : 2 lignes (« Élève » 1, « «Eleve» » 1) : lignes 1, 2.\n"
                "  Le fichier élèves est en ASCII ; l'export, en Windows-1252.\n"},
        {"shortAndCutLinesThenANulThatEndsTheText",
         "id;numero;classe;profil\r\n\r\na;b;c;Eleve;Ana;Roy;g;h;i;ana.roy;k\r\na;b;c;Parent;" +
             std::string(5000, 'x') + "\r\n" + pupil("5", "zoe.levy") +
             "x;y;z;Eleve;Tom;Gris;r;s;t;tom.gris;v;w;\0trailing"s,
         head + "6 lignes lues, 3 élèves gardés, 2 lignes de test ajoutées.\n"
                "  Lignes passées, par profil (champ 4) : profil 1, (vide) 1, Parent 1.\n"
                "  Lignes de moins de douze champs : 4 : lignes 1, 2, 3, 4.\n"
                "  Lignes coupées à 4_096 octets : 1 : ligne 4.\n"
                "  Le texte s'arrête à l'octet nul de la ligne 6 : les 8 octets qui suivent sont ignorés.\n"},
        {"aNulFarInALineTooLongToCount",
         pupil("1", "zoe.levy") + "a;b;c;Parent;" + std::string(6000, 'x') + "\0"s + std::string(3, 'y') + "\r\n" +
             pupil("3", "ana.roy"),
         head + "2 lignes lues, 1 élève gardé, 2 lignes de test ajoutées.\n"
                "  Lignes passées, par profil (champ 4) : Parent 1.\n"
                "  Lignes de moins de douze champs : 1 : ligne 2.\n"
                "  Lignes coupées à 4_096 octets : 1 : ligne 2.\n"
                "  Le texte s'arrête à l'octet nul de la ligne 2 : les 58 octets qui suivent sont ignorés.\n"},
        {"aNulAtALinesStartIsInTheLineAfterTheLast", pupil("1", "zoe.levy") + "\0"s,
         head + "1 ligne lue, 1 élève gardé, 2 lignes de test ajoutées.\n"
                "  Le texte s'arrête à l'octet nul de la ligne 2 : aucun octet ne le suit.\n"},
        {"oneByteAfterTheNul", pupil("1", "zoe.levy") + "\0x"s,
         head + "1 ligne lue, 1 élève gardé, 2 lignes de test ajoutées.\n"
                "  Le texte s'arrête à l'octet nul de la ligne 2 : l'octet qui suit est ignoré.\n"},
        {"theBytesAfterTheNulOfAPipeAreNotKnown", pupil("1", "zoe.levy") + "\0xyz"s,
         head + "1 ligne lue, 1 élève gardé, 2 lignes de test ajoutées.\n"
                "  Le texte s'arrête à l'octet nul de la ligne 2 : la suite est ignorée.\n",
         false},
        {"pupilsWithACommaOrWithoutNameFirstNameOrIdentifier",
         pupil("1", "zoe.levy", "Levy, Jr") + pupil("2", "ana.roy", "Roy", "") + pupil("3", "", "", "Tom") +
             pupil("4", "eve.blanc", "Blanc", "Eve"),
         head + "4 lignes lues, 4 élèves gardés, 2 lignes de test ajoutées.\n"
                "  Élèves dont un champ gardé contient « , » (l'import lira plus de sept colonnes) : 1 : ligne 1.\n"
                "  Élèves sans nom (champ 6) : 1 : ligne 3 ; sans prénom (champ 5) : 1 : ligne 2 ; sans identifiant "
                "(champ 10) : 1 : ligne 3.\n"},
        {"identifiersHeldBySeveralPupils",
         pupil("1", "zoe.levy") + pupil("2", "ana.roy") + pupil("3", "ana.roy") + withProfile("4", "Parent") +
             pupil("5", "ana.roy") + pupil("6", "tom.gris") + pupil("7", "eve.blanc") + pupil("8", "tom.gris") +
             lines(5, [](int number) { return pupil(std::to_string(10 + number), "luc.noir"); }),
         head + "13 lignes lues, 12 élèves gardés, 2 lignes de test ajoutées.\n"
                "  Lignes passées, par profil (champ 4) : Parent 1.\n"
                "  Identifiants (champ 10) en double : 3 : lignes (2, 3 et 5), 6 et 8, (9, 10, 11… : 5 lignes).\n"},
        {"listsStopAfterTenAndNumbersAreGrouped",
         lines(1190, [](int number) { return pupil(std::to_string(number), numbered("id", number)); }) +
             lines(13, [](int number) { return withProfile(std::to_string(number), "ELEVE"); }),
         head + "1_203 lignes lues, 1_190 élèves gardés, 2 lignes de test ajoutées.\n"
                "  Lignes passées, par profil (champ 4) : ELEVE 13.\n"
                "  Profil proche de « Eleve » mais différent : 13 lignes (« ELEVE » 13) : lignes 1_191, 1_192, "
                "1_193, 1_194, 1_195, 1_196, 1_197, 1_198, 1_199, 1_200…\n"},
        {"theTenProfilesWithTheMostLinesThenTheOthers",
         lines(12, [](int number) {
             // Profile Pn fills n lines, so 1 + 2 + ... + 12 = 78 lines are read. The ten largest,
             // P12 to P3, take 75 of them, which leaves P2 and P1 as "autres 3".
             const std::string profile = numbered("P", number);
             // The capture by reference is sound because lines() calls the lambda before `profile`
             // goes.
             return lines(number, [&](int) { return withProfile("1", profile); });
         }),
         head + "78 lignes lues, 0 élève gardé, 2 lignes de test ajoutées.\n"
                "  Lignes passées, par profil (champ 4) : P12 12, P11 11, P10 10, P9 9, P8 8, P7 7, P6 6, P5 5, "
                "P4 4, P3 3, autres 3.\n"},
        {"profilesPastTheMostKeptAreCountedAmongTheOthers",
         lines(1100, [](int number) { return withProfile("1", numbered("P", number)); }) +
             withProfile("1", "ELEVE") + withProfile("2", "ELEVE"),
         head + "1_102 lignes lues, 0 élève gardé, 2 lignes de test ajoutées.\n"
                "  Lignes passées, par profil (champ 4) : P1 1, P2 1, P3 1, P4 1, P5 1, P6 1, P7 1, P8 1, P9 1, "
                "P10 1, autres 1_092.\n"
                "  Profil proche de « Eleve » mais différent : 2 lignes (autres 2) : lignes 1_101, 1_102.\n"},
        {"oddProfileBytesAreEscapedInWindows1252",
         withProfile("1", "a\x01" "b") + withProfile("2", "a\\b") + withProfile("3", "x\x81y") +
             withProfile("4", "\xC9tudiant") + withProfile("5", std::string(50, 'p')),
         head + "5 lignes lues, 0 élève gardé, 2 lignes de test ajoutées.\n"
                "  Lignes passées, par profil (champ 4) : a\\x01b 1, a\\x5Cb 1, x\\x81y 1, Étudiant 1, " +
             std::string(40, 'p') +
             "… 1.\n"
             "  Le fichier élèves est en ASCII ; l'export, en Windows-1252.\n"},
        {"oddProfileBytesAreEscapedInUtf8",
         withProfile("1", "\xC2\x85x") + withProfile("2", std::string(39, 'a') + "\xC3\xA9" "b") +
             withProfile("3", "\xC3\xA9l\xC3\xA8ve\x7F"),
         head + "3 lignes lues, 0 élève gardé, 2 lignes de test ajoutées.\n"
                "  Lignes passées, par profil (champ 4) : \\xC2\\x85x 1, " +
             std::string(39, 'a') +
             "… 1, élève\\x7F 1.\n"
             "  Le fichier élèves est en ASCII ; l'export, en UTF-8.\n"},
    };
}

// Holds no state: a case is all that a test gets, so cases can run alone or in any order.
class Reports : public testing::TestWithParam<ReportCase> {};

TEST_P(Reports, sayExactlyWhatTheConversionKeptAndPassedOver)
{
    // The comparison is of the whole text: a changed word, space or order in the report fails here
    // and has to be changed in the table too.
    const ReportCase& tested = GetParam();
    // Without a size, the report says that the rest after a NUL is ignored, instead of counting
    // its bytes.
    const auto size = tested.sizeKnown ? std::optional(tested.exportText.size()) : std::nullopt;
    EXPECT_EQ(reportOf(tested.exportText, size), withGroups(tested.report));
}

// Names, first names, logins and codes of pupils never reach a report.
TEST_P(Reports, showNoFieldOfAPupilsRow)
{
    const ReportCase& tested = GetParam();
    // The size is given whatever `sizeKnown` says: it bears on the count after a NUL, not on the
    // fields looked for here.
    const std::string report = reportOf(tested.exportText, tested.exportText.size());
    // Counts the searches made, so that the test cannot pass by having looked for nothing.
    std::size_t checked = 0;
    // Rows of every profile are searched, those passed over included. Text after a NUL is not, as
    // splitLines stops there.
    for (const std::string& line : splitLines(tested.exportText)) {
        const std::vector<std::string> fields = splitFields(line);
        // Numbered from 1, as in the report: first name, name, identifier and code.
        for (const std::size_t number : {5u, 6u, 10u, 11u}) {
            // Short lines lack the later fields. An empty field would be found in any report, and
            // one of one or two letters, such as "ZZ" or "k", could turn up in an ordinary word.
            if (number > fields.size() || fields[number - 1].size() < 3)
                continue;
            ++checked;
            EXPECT_EQ(report.find(fields[number - 1]), std::string::npos) << fields[number - 1];
        }
    }
    // An export without a pupil, the empty one for instance, may have nothing to look for; one
    // with a pupil's row must have led to at least one search.
    if (tested.exportText.find(";Eleve;") != std::string::npos) {
        EXPECT_GT(checked, 0u);
    }
}

// A row added to reportCases() runs through both tests above with no other change, and through the
// conversion in parts below.
INSTANTIATE_TEST_SUITE_P(ConversionReport, Reports, testing::ValuesIn(reportCases()), test::CaseName());

// The ways the tool reads an export, each with threads or not: pieces at
// offsets, runs in order, a pipe.
std::vector<std::pair<std::string, std::function<ExportFile(const std::string&)>>> readings()
{
    // Functions rather than open files, as each conversion needs an export of its own, read from
    // the start. The names only serve the failure message.
    return {{"file", [](const std::string& path) { return openExportFile(path); }},
            {"pipe", [](const std::string& path) { return test::asPipe(path); }}};
}

TEST(ReportsInParts, tallyAsTheWholeTextWhateverThePiecesThreadsAndReading)
{
    const test::TempDir dir;
    // The tricky exports come first and the table's after them: the choice of ways below tells the
    // two apart by index.
    std::vector<std::string> exports = test::trickyExports();
    for (const ReportCase& tested : reportCases())
        exports.push_back(tested.exportText);
    for (std::size_t index = 0; index < exports.size(); ++index) {
        const std::string& text = exports[index];
        // The text converted at once is the reference; the exact tests above tie it to the
        // expected wording for the table's cases.
        const std::string expected = reportOf(text, text.size());
        const std::string path = dir.write("export.csv", text);
        // Every export goes through these two ways. The first 40 and all those of the table also
        // get the two with small pieces, where lines, characters and NULs are the most likely to
        // be split: 8 conversions with both readings, instead of 4.
        std::vector<ConversionPieces> ways = {test::kInOrder, ConversionPieces{4096, 2, 0}};
        // Many small pieces between threads are slow: a sample and the table are enough.
        if (index < 40 || index >= test::trickyExports().size())
            ways.insert(ways.end(), {test::kTinyPieces, ConversionPieces{7, 4, 0}});
        for (const auto& [reading, open] : readings()) {
            for (const ConversionPieces pieces : ways) {
                // A new tally for each run: what one way counted must not reach the next.
                LineTally tally;
                streamStudentFile(open(path), {dir.path("eleves.csv")}, InputLines::kLargestCapacity, pieces, &tally);
                // The size is passed for the pipe too, as it was for `expected`: the reports can
                // then differ only by what the tally holds. The assertion ends the test at the
                // first difference, and prints the way and the text that led to it.
                ASSERT_EQ(conversionReport("export.csv", tally, text.size()), expected)
                    << reading << ", pieces of " << pieces.size << " on " << pieces.threads << " in "
                    << testing::PrintToString(text);
            }
        }
    }
}

TEST(ReportsInParts, countLinesAndPupilsAsTheLineListAndTheRows)
{
    for (const std::string& text : test::trickyExports()) {
        // Both counts are checked against results obtained apart from the tally: the lines by
        // loading the text into a line list, the pupils by counting the rows written.
        const LineTally tally = tallyOf(text);
        InputLines lines;
        lines.loadFromText(text);
        const std::string rows = test::plainConversion(text);
        // Each row ends with one "\n", and two of them are the test lines added to every output.
        // Two pupils give 4 breaks, so 4 - 2 = 2; an export without pupils gives 2 - 2 = 0.
        const std::size_t rowCount = static_cast<std::size_t>(std::ranges::count(rows, '\n')) - 2;
        ASSERT_EQ(tally.lines, test::linesOf(lines).size()) << testing::PrintToString(text);
        ASSERT_EQ(tally.pupils, rowCount) << testing::PrintToString(text);
    }
}

TEST(FrenchNumbers, groupDigitsByThreeWithANarrowNoBreakSpace)
{
    // 999 and 1000 stand on either side of the first separator. 61234 shows that groups are
    // counted from the right, leaving a short one in front, and 1234567 that the separator comes
    // back every three digits.
    EXPECT_EQ(frenchNumber(0), "0");
    EXPECT_EQ(frenchNumber(999), "999");
    EXPECT_EQ(frenchNumber(1000), withGroups("1_000"));
    EXPECT_EQ(frenchNumber(61234), withGroups("61_234"));
    EXPECT_EQ(frenchNumber(1234567), withGroups("1_234_567"));
}

}  // namespace
}  // namespace eleves
