// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/output_lines.h"

namespace eleves {

void OutputLines::appendRow(std::string_view row)
{
    text_.append(row);
    text_.append("\r\n");
}

}  // namespace eleves
