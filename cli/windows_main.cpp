// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// eleves-convert's entry point on Windows: the arguments come as UTF-16,
// whatever the code page, and a file name goes to the system as it came.

#include <windows.h>

#include <string>
#include <vector>

#include "cli/tool.h"
#include "conversion/windows_text.h"

int wmain(int argc, wchar_t* argv[])
{
    std::vector<std::string> texts;
    for (int index = 0; index < argc; ++index)
        texts.push_back(eleves::utf8FromWide(argv[index]));
    std::vector<char*> utf8;
    for (std::string& text : texts)
        utf8.push_back(text.data());
    utf8.push_back(nullptr);
    return eleves::runTool(argc, utf8.data(), [&texts, argv](const char* text) {
        for (std::size_t index = 0; index < texts.size(); ++index) {
            const char* begin = texts[index].data();
            if (text >= begin && text <= begin + texts[index].size())
                // What comes before a name in its argument ("-o", "--output=")
                // is ASCII: as many UTF-16 units as bytes.
                return eleves::FilePath(argv[index] + (text - begin));
        }
        return eleves::FilePath(reinterpret_cast<const char8_t*>(text));
    });
}
