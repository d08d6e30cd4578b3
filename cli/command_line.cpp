#include "cli/command_line.h"

#include <getopt.h>

#include <cstdio>

namespace eleves {

const char* const kUsage =
    "Usage: eleves-convert EXPORT [-o FILE]\n"
    "Converts an ENT account export into a student file for import: one row\n"
    "\"field2,field3,field6,field5,field10,field11,\" for each line whose field 4\n"
    "is \"Eleve\", then two test pupils; every row ends with CR LF. Bytes pass\n"
    "unchanged: no character set is converted.\n"
    "\n"
    "  EXPORT             the export file, fields ended by \";\"; \"-\" reads\n"
    "                     standard input\n"
    "  -o, --output FILE  save the student file to FILE, created or replaced,\n"
    "                     instead of writing it to standard output\n"
    "  -h, --help         show this help and exit\n"
    "  -V, --version      show the version and exit\n"
    "\n"
    "Exit status: 0 on success, 1 when a file cannot be read or written,\n"
    "2 on a usage error.\n";

namespace {

constexpr option kOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

CommandLine usageError(const char* complaint)
{
    if (complaint)
        std::fprintf(stderr, "eleves-convert: %s\n", complaint);
    return CommandLine{CommandLine::Action::ReportUsageError, {}, {}};
}

}  // namespace

CommandLine parseCommandLine(int argc, char* argv[])
{
    CommandLine commandLine;
    // Restart the scan, so that a caller may parse more than once.
    optind = 0;
    for (int option; (option = getopt_long(argc, argv, "o:hV", kOptions, nullptr)) != -1;) {
        switch (option) {
        case 'o':
            commandLine.outputName = optarg;
            break;
        case 'h':
            return CommandLine{CommandLine::Action::ShowHelp, {}, {}};
        case 'V':
            return CommandLine{CommandLine::Action::ShowVersion, {}, {}};
        default:
            // getopt_long has already said what was wrong.
            return usageError(nullptr);
        }
    }
    if (optind == argc)
        return usageError("missing EXPORT");
    if (argc - optind > 1)
        return usageError("only one EXPORT may be given");
    commandLine.exportName = argv[optind];
    return commandLine;
}

}  // namespace eleves
