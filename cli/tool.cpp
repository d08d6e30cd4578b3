// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "cli/tool.h"

#include <new>
#include <string>

#include "cli/console.h"
#include "cli/conversion_report.h"
#include "conversion/failure.h"
#include "conversion/streaming/streamed_student_file.h"

namespace eleves {

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

// In three writes, none of which asks for memory: memory may have run out.
void complain(std::string_view message)
{
    writeToStandardError("eleves-convert: ");
    writeToStandardError(message);
    writeToStandardError("\n");
}

// The report, or where memory does not allow it, a word to say so: the
// student file does not depend on it.
std::string reportWithinMemory(const FilePath& exportName, const LineTally& tally, std::optional<std::size_t> size)
{
    try {
        return conversionReport(exportName, tally, size);
    } catch (const std::bad_alloc&) {
        return {};
    }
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
            report = reportWithinMemory(commandLine.exportName, tally, exportSize);
        return 0;
    } catch (const Failure& failure) {
        complain(failure.what());
        return kFailed;
    } catch (const std::bad_alloc&) {
        complain(kOutOfMemoryText);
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
    if (exitCode == 0 && commandLine.report)
        writeToStandardError(report.empty() ? kReportGivenUp : std::string_view(report));
    return exitCode;
}

}  // namespace eleves
