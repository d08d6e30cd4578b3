#pragma once

#include <string>
#include <vector>

namespace eleves::test {

// Exports that stress the rules: every kind of line end, NUL, empty and
// long lines, near misses of "Eleve", few and many fields. The same every run.
std::vector<std::string> trickyExports();

// What InputLines and convertExport, the plain way, make of `exportText`.
std::string plainConversion(const std::string& exportText);

}  // namespace eleves::test
