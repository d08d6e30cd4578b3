#pragma once

#include <optional>
#include <string>

namespace eleves {

// What the user asked eleves-convert to do.
struct CommandLine {
    enum class Action { Convert, ShowHelp, ShowVersion, ReportUsageError };

    Action action = Action::Convert;
    // The export to read; "-" is standard input.
    std::string exportName;
    // Where to save the student file; standard output when absent.
    std::optional<std::string> outputName;
};

// Reads the arguments; a bad one is reported on standard error and gives
// ReportUsageError.
CommandLine parseCommandLine(int argc, char* argv[]);

// The usage text, for --help and after a usage error.
extern const char* const kUsage;

}  // namespace eleves
