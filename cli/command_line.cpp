// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "cli/command_line.h"
#include "eleves_version.h"

#include <getopt.h>

#include <string>
#include <string_view>

namespace eleves {

const char* const kUsage =
    "Utilisation : eleves-convert EXPORT [-o FICHIER] [-r]\n"
    "Convertit l'export des comptes de l'ENT en fichier d'import des élèves : une\n"
    "ligne « champ2,champ3,champ6,champ5,champ10,champ11, » pour chaque ligne dont\n"
    "le champ 4 est « Eleve », puis deux élèves de test ; chaque ligne se termine\n"
    "par CR LF. Les octets passent tels quels : aucun jeu de caractères n'est\n"
    "converti.\n"
    "\n"
    "  EXPORT                l'export, aux champs terminés par « ; » ; « - » lit\n"
    "                        l'entrée standard\n"
    "  -o, --output FICHIER  enregistre le fichier des élèves dans FICHIER, créé\n"
    "                        ou remplacé, au lieu de l'écrire sur la sortie\n"
    "                        standard\n"
    "  -r, --report          dit ensuite, sur la sortie d'erreur, ce que la\n"
    "                        conversion a gardé et passé : lignes lues, élèves\n"
    "                        gardés, lignes passées par profil, lignes mal\n"
    "                        formées ; des numéros de ligne et des comptes, rien\n"
    "                        du contenu des champs que les profils\n"
    "  -h, --help            affiche cette aide et quitte\n"
    "  -V, --version         affiche la version et quitte\n"
    "\n"
    "Code de sortie : 0 en cas de succès, 1 quand un fichier ne peut être lu ou\n"
    "écrit, 2 quand la ligne de commande est erronée.\n";

const char* const kTryHelp = "Essayez « eleves-convert --help ».\n";

const char* const kVersion =
    "eleves-convert " ELEVES_VERSION "\n"
    ELEVES_COPYRIGHT "\n"
    "Licence GPLv3+ : GNU GPL version 3 ou ultérieure\n"
    "<https://gnu.org/licenses/gpl.html>.\n"
    "Ceci est un logiciel libre : vous êtes libre de le modifier et de le\n"
    "redistribuer. Il est fourni SANS AUCUNE GARANTIE, dans la mesure permise par\n"
    "la loi.\n";

namespace {

constexpr option kOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"report", no_argument, nullptr, 'r'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

CommandLine usageError(const std::string& complaint)
{
    return CommandLine{CommandLine::Action::ReportUsageError, {}, {}, complaint, false};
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

bool takesNoValue(int shortOption)
{
    for (const option& known : kOptions)
        if (known.name && known.val == shortOption)
            return known.has_arg == no_argument;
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
    // A value given to a flag is reported as '?' by some getopt_long, as ':' by
    // others: the option's own kind tells.
    if (optopt != 0 && isLong && takesNoValue(optopt))
        return usageError("l'option " + option + " ne prend pas de valeur");
    if (found == ':')
        return usageError("l'option " + option + " demande un FICHIER");
    return usageError("option inconnue " + option);
}

}  // namespace

CommandLine parseCommandLine(int argc, char* argv[], const ArgumentName& nameOf)
{
    CommandLine commandLine;
    // Restart the scan, so that a caller may parse more than once; the errors
    // are ours to word.
    optind = 0;
    opterr = 0;
    for (int option; (option = getopt_long(argc, argv, ":o:rhV", kOptions, nullptr)) != -1;) {
        switch (option) {
        case 'o':
            commandLine.outputName = nameOf(optarg);
            break;
        case 'r':
            commandLine.report = true;
            break;
        case 'h':
            return CommandLine{CommandLine::Action::ShowHelp, {}, {}, {}, false};
        case 'V':
            return CommandLine{CommandLine::Action::ShowVersion, {}, {}, {}, false};
        default:
            return optionError(option, argv);
        }
    }
    if (optind == argc)
        return usageError("EXPORT manquant");
    if (argc - optind > 1)
        return usageError("un seul EXPORT à la fois");
    commandLine.exportName = nameOf(argv[optind]);
    return commandLine;
}

}  // namespace eleves
