// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "cli/tool.h"

#include <string>

#include "cli/console.h"
#include "cli/conversion_report.h"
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

// Converts; the report, when asked for, once all has gone well.
int convert(const CommandLine& commandLine, std::string& report)
{
    try {
        ExportFile source =
            commandLine.exportName == "-" ? standardInputExport() : openExportFile(commandLine.exportName);
        const std::optional<std::size_t> exportSize = source.size;
        LineTally tally;
        streamStudentFile(std::move(source), {commandLine.outputName}, InputLines::kLargestCapacity, {},
                          commandLine.report ? &tally : nullptr);
        if (commandLine.report)
            report = conversionReport(commandLine.exportName, tally, exportSize);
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
    std::string report;
    if (const int exitCode = convert(commandLine, report); exitCode != 0)
        return exitCode;
    const int exitCode = finish(true, 0);
    if (exitCode == 0)
        writeToStandardError(report);
    return exitCode;
}

}  // namespace eleves
