// eleves-convert: the roster conversion for scripts and large files.

#include <cstdio>
#include <unistd.h>

#include "cli/command_line.h"
#include "conversion/descriptor_io.h"
#include "conversion/export_conversion.h"
#include "conversion/failure.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

void loadExport(eleves::InputLines& input, const std::string& exportName)
{
    if (exportName == "-")
        input.loadFromDescriptor(STDIN_FILENO);
    else
        input.loadFromFile(exportName);
}

void deliver(const eleves::OutputLines& output, const std::optional<std::string>& outputName)
{
    if (outputName)
        output.saveToFile(*outputName);
    else if (!eleves::writeAll(STDOUT_FILENO, output.wholeText()))
        throw eleves::writeFailure();
}

int convert(const eleves::CommandLine& commandLine)
{
    try {
        eleves::InputLines input;
        loadExport(input, commandLine.exportName);
        eleves::OutputLines output;
        eleves::convertExport(input, output);
        deliver(output, commandLine.outputName);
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
