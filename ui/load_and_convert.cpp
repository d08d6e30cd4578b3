// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/load_and_convert.h"

#include "conversion/export_conversion.h"
#include "conversion/output_lines.h"

namespace eleves {

// `rows` is declared outside the try block so that the handler can still show what convertExport
// added before it threw; the bare throw then passes on the same exception.
void loadAndConvert(InputLines& lines, const FilePath& exportName, const std::function<void(std::string_view)>& showRows)
{
    lines.clear();
    showRows({});
    lines.loadFromFile(exportName);
    OutputLines rows;
    try {
        convertExport(lines, rows);
    } catch (...) {
        showRows(rows.wholeText());
        throw;
    }
    showRows(rows.wholeText());
}

}  // namespace eleves
