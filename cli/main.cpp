// eleves-convert: the roster conversion for scripts and large files.

#include <cstdio>

#include "cli/command_line.h"
#include "conversion/failure.h"
#include "conversion/file_conversion.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

int convert(const eleves::CommandLine& commandLine)
{
    try {
        const eleves::ExportFile source = commandLine.exportName == "-"
                                              ? eleves::standardInputExport()
                                              : eleves::openExportFile(commandLine.exportName);
        eleves::convertExportFile(source, {commandLine.outputName});
        return 0;
    } catch (const eleves::Failure& failure) {
        std::fprintf(stderr, "eleves-convert: %s\n", failure.what());
        return kFailed;
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    const eleves::CommandLine commandLine = eleves::parseCommandLine(argc, argv);
    switch (commandLine.action) {
    case eleves::CommandLine::Action::ShowHelp:
        std::fputs(eleves::kUsage, stdout);
        return 0;
    case eleves::CommandLine::Action::ShowVersion:
        std::puts("eleves-convert " ELEVES_VERSION);
        return 0;
    case eleves::CommandLine::Action::ReportUsageError:
        std::fputs(eleves::kUsage, stderr);
        return kUsageError;
    case eleves::CommandLine::Action::Convert:
        break;
    }
    return convert(commandLine);
}
