// eleves-convert: the roster conversion for scripts and large files.

#include <cerrno>
#include <cstdio>

#include "cli/command_line.h"
#include "conversion/failure.h"
#include "conversion/streaming/streamed_student_file.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

void report(const eleves::Failure& failure)
{
    std::fprintf(stderr, "eleves-convert: %s\n", failure.what());
}

int convert(const eleves::CommandLine& commandLine)
{
    try {
        const eleves::ExportFile source = commandLine.exportName == "-"
                                              ? eleves::standardInputExport()
                                              : eleves::openExportFile(commandLine.exportName);
        eleves::streamStudentFile(source, {commandLine.outputName});
        return 0;
    } catch (const eleves::Failure& failure) {
        report(failure);
        return kFailed;
    }
}

// Text handed to the C library may still fail to reach standard output (a full
// disk, a closed descriptor): that is a failure too, as for the GNU tools. A
// descriptor that was never open and has nothing left to write is none.
bool standardOutputReached()
{
    const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
    const bool closed = std::fclose(stdout) == 0 || errno == EBADF;
    return flushed && closed;
}

int finish(int exitCode)
{
    if (standardOutputReached())
        return exitCode;
    report(eleves::writeFailure());
    return kFailed;
}

}  // namespace

int main(int argc, char* argv[])
{
    const eleves::CommandLine commandLine = eleves::parseCommandLine(argc, argv);
    switch (commandLine.action) {
    case eleves::CommandLine::Action::ShowHelp:
        std::fputs(eleves::kUsage, stdout);
        return finish(0);
    case eleves::CommandLine::Action::ShowVersion:
        std::puts("eleves-convert " ELEVES_VERSION);
        return finish(0);
    case eleves::CommandLine::Action::ReportUsageError:
        std::fputs(eleves::kTryHelp, stderr);
        return kUsageError;
    case eleves::CommandLine::Action::Convert:
        break;
    }
    const int exitCode = convert(commandLine);
    return exitCode == 0 ? finish(exitCode) : exitCode;
}
