// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "cli/tool.h"

#include <string>

#include "cli/console.h"
#include "conversion/failure.h"
#include "conversion/streaming/streamed_student_file.h"

namespace eleves {

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

void complain(std::string_view message)
{
    writeToStandardError("eleves-convert: " + std::string(message) + "\n");
}

int convert(const CommandLine& commandLine)
{
    try {
        streamStudentFile(commandLine.exportName == "-" ? standardInputExport() : openExportFile(commandLine.exportName),
                          {commandLine.outputName});
        return 0;
    } catch (const Failure& failure) {
        complain(failure.what());
        return kFailed;
    }
}

// A success only once standard output has taken all that was written to it.
int finish(bool written, int exitCode)
{
    if (written && standardOutputReached())
        return exitCode;
    complain(writeFailure().what());
    return kFailed;
}

}  // namespace

int runTool(int argc, char* argv[], const ArgumentName& nameOf)
{
    const CommandLine commandLine = parseCommandLine(argc, argv, nameOf);
    switch (commandLine.action) {
    case CommandLine::Action::ShowHelp:
        return finish(writeToStandardOutput(kUsage), 0);
    case CommandLine::Action::ShowVersion:
        return finish(writeToStandardOutput(kVersion), 0);
    case CommandLine::Action::ReportUsageError:
        complain(commandLine.complaint);
        writeToStandardError(kTryHelp);
        return kUsageError;
    case CommandLine::Action::Convert:
        break;
    }
    const int exitCode = convert(commandLine);
    return exitCode == 0 ? finish(true, exitCode) : exitCode;
}

}  // namespace eleves
