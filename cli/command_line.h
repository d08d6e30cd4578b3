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

// The help text, for --help.
extern const char* const kUsage;
// The line that follows a usage error's reason.
extern const char* const kTryHelp;

}  // namespace eleves
