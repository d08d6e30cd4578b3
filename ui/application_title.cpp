// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/application_title.h"

namespace eleves {

std::u16string applicationTitle(std::u16string_view programFile, char16_t folderSeparator,
                                const LowerCase& lowerCase)
{
    const std::size_t separator = programFile.rfind(folderSeparator);
    std::u16string_view name = separator == std::u16string_view::npos ? programFile : programFile.substr(separator + 1);
    // Without a dot the whole name stays. "my.tool.exe" gives "my", and ".exe" gives an empty
    // title.
    name = name.substr(0, name.find(u'.'));
    if (name.empty())
        return {};
    std::u16string title(name.substr(0, 1));
    // The first character keeps its case: "ROSTER" becomes "Roster", "eLEVES" becomes "eleves".
    title += lowerCase(name.substr(1));
    return title;
}

}  // namespace eleves
