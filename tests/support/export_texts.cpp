// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "tests/support/export_texts.h"

#include <random>

#include "conversion/export_conversion.h"
#include "tests/support/temp_dir.h"

namespace eleves::test {

namespace {

// Repeats weight the draw: two of the 21 entries are "Eleve" and four are ";", so that rows with a
// matching field come up often among the near misses.
const char* const kPieces[] = {
    "Eleve", "Eleve", "eleve", "Elev", ";", ";", ";", ";", ";;", "\r\n", "\n", "\r", "\r\r\n", "\n\r",
    "a", "bc", ",", "\"", "\xe9", " ", "\t",
};

std::string randomExport(std::mt19937& random)
{
    std::string text;
    const int pieces = std::uniform_int_distribution(0, 120)(random);
    for (int piece = 0; piece < pieces; ++piece) {
        // The upper bound is inclusive, so three choices lie past the table: 21 adds a whole
        // pupil's line without its break, 22 a run of 4000 to 4200 bytes, on either side of the
        // 4096 that count, and 23 a NUL, but only one time in ten, since it ends the text and
        // hides the pieces after it.
        const auto choice = std::uniform_int_distribution<std::size_t>(0, std::size(kPieces) + 2)(random);
        if (choice < std::size(kPieces))
            text += kPieces[choice];
        else if (choice == std::size(kPieces))
            text += "A;B;C;Eleve;E;F;G;H;I;J;K;L;";
        else if (choice == std::size(kPieces) + 1)
            text += std::string(std::uniform_int_distribution<std::size_t>(4000, 4200)(random), 'x');
        else if (std::uniform_int_distribution(0, 9)(random) == 0)
            text.push_back('\0');
    }
    return text;
}

}  // namespace

const NamedExports& namedExports()
{
    // The text with a NUL needs its length given, or the string would stop there. In the long
    // field's line the run of "j" starts at byte 22 and passes byte 4096, so K and L lie beyond
    // what counts.
    static const NamedExports named{
        .empty = "",
        .onePupil = "A;B;C;Eleve;E;F;G;H;I;J;K;L;\r\n",
        .noFinalBreak = "A;B;C;Eleve;E;F;G;H;I;J;K;L;",
        .fewFieldsThenCr = "A;B;C;Eleve\r",
        .mixedBreaks = "A;B;C;Eleve;E;F;G;H;I;J;K;L;\r\r\nx;y;z;Eleve;\n\rq;r;s;Eleve;t",
        .nulInAField = std::string("A;B;C;Eleve;E;F\0;G;H;I;J;K;L;\r\nA;B;C;Eleve;E;F;G;H;I;J;K;L;", 60),
        .longField = "A;B;C;Eleve;E;F;G;H;I;" + std::string(5000, 'j') + ";K;L;\r\nA;B;C;Eleve;1;2;3;4;5;6;7;8;\r\n",
        .longLineThenCr = std::string(10000, 'x') + "\r" + "A;B;C;Eleve;E;F;G;H;I;J;K;L;",
    };
    return named;
}

const std::vector<std::string>& trickyExports()
{
    static const std::vector<std::string> exports = [] {
        const NamedExports& named = namedExports();
        // Listed by hand: a member added to NamedExports must be added here too.
        std::vector<std::string> all = {named.empty,       named.onePupil,    named.noFinalBreak, named.fewFieldsThenCr,
                                        named.mixedBreaks, named.nulInAField, named.longField,    named.longLineThenCr};
        // One generator with a fixed seed serves all 400 texts, so a change to the draws in
        // randomExport changes the later texts as well.
        std::mt19937 random(20261218);
        for (int index = 0; index < 400; ++index)
            all.push_back(randomExport(random));
        return all;
    }();
    return exports;
}

std::string plainConversion(const std::string& exportText)
{
    InputLines input;
    input.loadFromText(exportText);
    OutputLines output;
    convertExport(input, output);
    // Copied into a string of its own, as `output` ends with this call.
    return std::string(output.wholeText());
}

std::vector<std::string> linesOf(const InputLines& lines)
{
    std::vector<std::string> result;
    for (std::size_t number = 0; number < lines.lineCount(); ++number)
        result.emplace_back(lines.line(number));
    return result;
}

std::string plainConversionOfFile(const std::string& exportPath)
{
    // Goes through loadFromText, so loadFromFile has no part in the expected result.
    return plainConversion(readFileBytes(exportPath));
}

}  // namespace eleves::test
