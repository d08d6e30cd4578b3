// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "conversion/file_path.h"

namespace eleves {

// What the user asked eleves-convert to do.
struct CommandLine {
    enum class Action { Convert, ShowHelp, ShowVersion, ReportUsageError };

    Action action = Action::Convert;
    // The export to read; "-" is standard input.
    FilePath exportName;
    // Where to save the student file; standard output when absent.
    std::optional<FilePath> outputName;
    // For ReportUsageError: what is wrong, in a few words.
    std::string complaint;
    // Whether to tell, once converted, what was kept and passed over.
    bool report = false;
};

// The file name that starts at `text`, a place in one of the arguments, in the
// system's own form: the arguments are read as UTF-8 text, but a name goes to
// the system as it came. (The parsing may reorder the arguments, never their
// text.)
using ArgumentName = std::function<FilePath(const char* text)>;

// Reads the arguments, `argv` as UTF-8 text.
CommandLine parseCommandLine(int argc, char* argv[], const ArgumentName& nameOf);

// The help text, for --help.
extern const char* const kUsage;
// The line that follows a usage error's reason.
extern const char* const kTryHelp;
// What --version prints: the version, then the copyright and the licence.
extern const char* const kVersion;

}  // namespace eleves
