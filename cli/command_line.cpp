#include "cli/command_line.h"

#include <getopt.h>

#include <cstdio>
#include <string>
#include <string_view>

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

CommandLine usageError(const std::string& complaint)
{
    std::fprintf(stderr, "eleves-convert: %s\n", complaint.c_str());
    return CommandLine{CommandLine::Action::ReportUsageError, {}, {}};
}

// Whether `written` ("--name", perhaps shortened) is the long form of the
// option whose short form is `shortOption`.
bool isLongFormOf(std::string_view written, int shortOption)
{
    if (!written.starts_with("--") || written.size() == 2)
        return false;
    for (const option& known : kOptions)
        if (known.name && known.val == shortOption && std::string_view(known.name).starts_with(written.substr(2)))
            return true;
    return false;
}

// What getopt_long found wrong, said in a few words. `found` is ':' for a
// missing value and '?' otherwise; optopt holds the short option concerned (0
// for an unknown long one), and a long option is the argument before optind.
CommandLine optionError(int found, char* argv[])
{
    const std::string_view last(argv[optind - 1]);
    const std::string_view longForm = last.substr(0, last.find('='));
    const bool isLong = optopt == 0 || isLongFormOf(longForm, optopt);
    const std::string option = isLong ? std::string(longForm) : std::string{'-', static_cast<char>(optopt)};
    if (found == ':')
        return usageError("option " + option + " needs a FILE");
    if (optopt != 0 && isLong)
        return usageError("option " + option + " takes no value");
    return usageError("unknown option " + option);
}

}  // namespace

CommandLine parseCommandLine(int argc, char* argv[])
{
    CommandLine commandLine;
    // Restart the scan, so that a caller may parse more than once; the errors
    // are ours to word.
    optind = 0;
    opterr = 0;
    for (int option; (option = getopt_long(argc, argv, ":o:hV", kOptions, nullptr)) != -1;) {
        switch (option) {
        case 'o':
            commandLine.outputName = optarg;
            break;
        case 'h':
            return CommandLine{CommandLine::Action::ShowHelp, {}, {}};
        case 'V':
            return CommandLine{CommandLine::Action::ShowVersion, {}, {}};
        default:
            return optionError(option, argv);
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
