// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/file_path.h"
#include "conversion/line_tally.h"

namespace eleves {

// What eleves-convert --report writes once a conversion has gone well, in
// French: what it kept and passed over, by counts and line numbers (from 1),
// only what applies. Of the lines' contents it shows only profiles, escaped.
// `exportSize`: the export's size, where it is known (not for a pipe). Where
// memory ran out for the tally, it says so instead (kReportGivenUp): the
// conversion went well without it.
std::string conversionReport(const FilePath& exportName, const LineTally& tally,
                             std::optional<std::size_t> exportSize);

// What stands for the report that memory did not allow.
inline constexpr std::string_view kReportGivenUp =
    "eleves-convert: pas de rapport, la mémoire n'a pas suffi pour lui (le fichier élèves est complet).\n";

// `number` as French writes it: its digits in groups of three, a narrow
// no-break space between them.
std::string frenchNumber(std::size_t number);

}  // namespace eleves
