// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <string>
#include <vector>

#include "conversion/input_lines.h"

namespace eleves::test {

// Exports named after the rule they stress.
struct NamedExports {
    std::string empty;
    std::string onePupil;
    std::string noFinalBreak;
    std::string fewFieldsThenCr;
    // CR CR LF, LF CR, and a last line without a break.
    std::string mixedBreaks;
    // A NUL inside a field ends the text there.
    std::string nulInAField;
    // A field that takes the line past its 4096 bytes that count.
    std::string longField;
    // A line of 10,000 bytes ended by a lone CR.
    std::string longLineThenCr;
};
const NamedExports& namedExports();

// Those, then 400 more that stress the rules: every kind of line end, NUL,
// empty and long lines, near misses of "Eleve", few and many fields. The same
// every run, made once.
const std::vector<std::string>& trickyExports();

// What InputLines and convertExport, the plain way, make of `exportText`.
std::string plainConversion(const std::string& exportText);
// The same for the export in the file at `exportPath`: what the window's way of
// converting gives, from which no other way may differ.
std::string plainConversionOfFile(const std::string& exportPath);

// The lines that `lines` holds, in order.
std::vector<std::string> linesOf(const InputLines& lines);

}  // namespace eleves::test
