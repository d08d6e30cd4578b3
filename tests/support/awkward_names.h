// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace eleves::test {

// File names that a message must show exactly as they are: blanks, quotation
// marks, ";", format directives, a newline, bytes that are not UTF-8.
inline std::vector<std::string> awkwardNames()
{
    return {"a b.csv", "\"quoted\" 'too'.csv", "semi;colon.csv", "%s%n%d%%.csv", "new\nline.csv", "\xff\xe9t\xe9.csv",
            "<b>bold<b> \\x.csv"};
}

// Those that this system takes as names of files: Windows refuses control
// characters and <>:"/\|?* in a name, and its test names stay ASCII.
inline std::vector<std::string> awkwardNamesOfThisSystem()
{
#if defined(_WIN32)
    std::vector<std::string> names;
    for (const std::string& name : awkwardNames())
        if (name.find_first_of("<>:\"/\\|?*\n") == std::string::npos &&
            std::all_of(name.begin(), name.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
            names.push_back(name);
    return names;
#else
    return awkwardNames();
#endif
}

}  // namespace eleves::test
