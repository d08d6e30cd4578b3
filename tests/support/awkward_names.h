#pragma once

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

}  // namespace eleves::test
