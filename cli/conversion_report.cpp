// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "cli/conversion_report.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "conversion/input_lines.h"
#include "conversion/windows1252.h"

namespace eleves {

namespace {

// Turns a finished tally into French text in UTF-8. conversionReport opens with a summary line,
// then adds its sentences in a fixed order, testing before each one that it applies; several
// helpers rely on that test and must not be called without it. The helpers build on one another:
// frenchNumber writes the numbers, lineList and profileCounts the lists, and sentence the indent
// and the ending. Nothing here changes the tally, and running out of memory is left to the caller
// to catch.
constexpr std::string_view kNarrowNoBreakSpace = "\xE2\x80\xAF";
constexpr std::string_view kEllipsis = "…";
constexpr std::size_t kListed = LineList::kListed;

// French keeps the singular for 0 as well as 1: "0 ligne", "1 ligne", "2 lignes".
std::string counted(std::size_t count, std::string_view one, std::string_view many)
{
    return frenchNumber(count) + " " + std::string(count < 2 ? one : many);
}

// Line numbers from 0, as an editor shows them: from 1.
std::string lineNumber(std::size_t line)
{
    return frenchNumber(line + 1);
}

// "ligne 42", or "lignes 1, 4 999, 5 000", with "…" after the tenth.
std::string lineList(const LineList& lines)
{
    // `count` is the full number of lines and `first` holds just the earliest ones, so the
    // singular and the "…" both depend on `count`. A count of 0 would give "lignes " with nothing
    // after it: callers test for that first.
    std::string text = lines.count == 1 ? "ligne " : "lignes ";
    for (std::size_t index = 0; index < lines.first.size(); ++index)
        text += (index == 0 ? "" : ", ") + lineNumber(lines.first[index]);
    if (lines.count > lines.first.size())
        text += kEllipsis;
    return text;
}

// "3 : lignes 1, 4 999, 5 000", or "0".
std::string countAndLines(const LineList& lines)
{
    return lines.count == 0 ? "0" : frenchNumber(lines.count) + " : " + lineList(lines);
}

// A sentence of the report, on its own line, with a full stop unless it ends
// with "…".
std::string sentence(const std::string& text)
{
    return "  " + text + (text.ends_with(kEllipsis) ? "\n" : ".\n");
}

void appendEscaped(std::string& text, std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (const char byte : bytes) {
        // Where char is signed, a byte such as 0xE9 would be negative and index outside kDigits.
        // As unsigned it gives 14 and 9, hence "\xE9".
        const auto value = static_cast<unsigned char>(byte);
        text += "\\x";
        text.push_back(kDigits[value >> 4]);
        text.push_back(kDigits[value & 0xF]);
    }
}

// Whether `tail` is the start of a UTF-8 character whose other bytes were not kept.
bool isCutCharacter(std::string_view tail)
{
    // `tail` must not be empty. The lead byte tells the full length: E2 80 at the end has 2 bytes
    // of 3, so it is cut. A byte that can't lead gets length 0, which no tail is shorter than, and
    // so is never taken for a cut character.
    const auto lead = static_cast<unsigned char>(tail[0]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    return tail.size() < length &&
           std::ranges::all_of(tail.substr(1), [](char byte) { return isContinuation(static_cast<unsigned char>(byte)); });
}

// A control character, or "\", which escapes: shown as its bytes.
bool isShownEscaped(char32_t character)
{
    // Escaping "\" too keeps a profile that really contains "\x41" distinct from an escaped byte.
    return character < 0x20 || (character >= 0x7F && character < 0xA0) || character == '\\';
}

// A profile as the report shows it: its characters in the export's character
// set, written as UTF-8, control bytes, "\" and bytes that the set does not
// read as `\xHH`; "…" after it when it is longer than what was kept.
std::string shownProfile(std::string_view bytes, CharacterSet characters)
{
    if (bytes.empty())
        return "(vide)";
    // A profile of exactly kProfileBytes bytes is whole and gets no "…".
    const bool longer = bytes.size() > LineTally::kProfileBytes;
    const std::string_view kept = bytes.substr(0, LineTally::kProfileBytes);
    std::string text;
    for (std::size_t at = 0; at < kept.size();) {
        char32_t character = 0;
        std::size_t length = 1;
        if (characters == CharacterSet::Utf8) {
            length = utf8CharacterAt(kept, at, character);
            // A character cut where the kept bytes stop is left out.
            if (length == 0 && longer && isCutCharacter(kept.substr(at)))
                break;
        } else {
            // ASCII exports come here too: Windows-1252 gives bytes below 0x80 the same
            // characters.
            character = windows1252Character(static_cast<unsigned char>(kept[at]));
        }
        if (length == 0 || isShownEscaped(character)) {
            // A length of 0 means that no UTF-8 character could be read here. One byte is then
            // escaped, so that the loop moves on and tries again at the next. A control character
            // is escaped whole: U+0085 becomes "\xC2\x85".
            const std::size_t escaped = std::max<std::size_t>(length, 1);
            appendEscaped(text, kept.substr(at, escaped));
            at += escaped;
        } else {
            appendUtf8(text, character);
            at += length;
        }
    }
    return longer ? text + std::string(kEllipsis) : text;
}

std::string characterSetName(CharacterSet characters)
{
    switch (characters) {
    case CharacterSet::Ascii:
        return "ASCII";
    case CharacterSet::Utf8:
        return "UTF-8";
    case CharacterSet::Windows1252:
        break;
    }
    return "Windows-1252";
}

std::string exportNameShown(const FilePath& exportName)
{
    return exportName == "-" ? "entrée standard" : nameInMessages(exportName);
}

// "Parent 1 900, Enseignant 950", the ten with the most lines, then the others.
std::string profileCounts(const std::vector<const LineTally::Profile*>& profiles, std::size_t allLines,
                          CharacterSet characters, bool framed)
{
    std::string text;
    std::size_t shownLines = 0;
    for (std::size_t index = 0; index < std::min(profiles.size(), kListed); ++index) {
        const std::string shown = shownProfile(profiles[index]->bytes, characters);
        // With `framed`, the guillemets make a space at either edge of the profile visible.
        text += (index == 0 ? "" : ", ") + (framed ? "« " + shown + " »" : shown) + " " +
                frenchNumber(profiles[index]->lines);
        shownLines += profiles[index]->lines;
    }
    // Whatever the named profiles don't account for goes under "autres": 2,850 lines shown out of
    // 2,900 leave 50. The comparison also keeps the unsigned subtraction from wrapping.
    if (shownLines < allLines)
        text += (text.empty() ? "" : ", ") + std::string("autres ") + frenchNumber(allLines - shownLines);
    return text;
}

std::string passedOverLines(const LineTally& tally, CharacterSet characters)
{
    return "Lignes passées, par profil (champ 4) : " +
           profileCounts(tally.profilesByLines(), tally.lines - tally.pupils, characters, false);
}

std::string nearPupilLines(const LineTally& tally, CharacterSet characters)
{
    std::vector<const LineTally::Profile*> near = tally.profilesByLines();
    // Filters a local list of pointers into the tally, so the tally keeps its profiles and the
    // order by lines is unchanged.
    std::erase_if(near, [](const LineTally::Profile* profile) { return !profile->nearPupil; });
    return "Profil proche de « Eleve » mais différent : " +
           counted(tally.nearPupilLines.count, "ligne", "lignes") + " (" +
           profileCounts(near, tally.nearPupilLines.count, characters, true) + ") : " +
           lineList(tally.nearPupilLines);
}

// Needs nulOffset to be set, as conversionReport checks. Without a size, such as for a pipe, the
// number of ignored bytes can't be told.
std::string nulEnd(const LineTally& tally, std::optional<std::size_t> exportSize)
{
    const std::string text = "Le texte s'arrête à l'octet nul de la ligne " + lineNumber(tally.nulLine.value_or(0));
    if (!exportSize)
        return text + " : la suite est ignorée";
    // Offsets start at 0, so a size of 100 with the nul at 97 leaves 2 bytes, 98 and 99. The
    // offset must be below the size, or the unsigned result wraps.
    const std::size_t after = *exportSize - *tally.nulOffset - 1;
    if (after == 0)
        return text + " : aucun octet ne le suit";
    return text + (after == 1 ? " : l'octet qui suit est ignoré" : " : les " + frenchNumber(after) +
                                                                      " octets qui suivent sont ignorés");
}

// Gives all three counts once one of them is above zero; the others then read "0".
std::string pupilsWithout(const LineTally& tally)
{
    return "Élèves sans nom (champ 6) : " + countAndLines(tally.pupilsWithoutName) +
           " ; sans prénom (champ 5) : " + countAndLines(tally.pupilsWithoutFirstName) +
           " ; sans identifiant (champ 10) : " + countAndLines(tally.pupilsWithoutIdentifier);
}

// The lines of one identifier: "310 et 2 876"; for more than two, in
// brackets, so that the lists stay apart: "(1, 5 et 9)", or past three
// "(2, 1 263, 122 610… : 13 lignes)".
std::string linesOfIdentifier(const std::vector<std::size_t>& lines)
{
    constexpr std::size_t kShown = 3;
    std::string text;
    // " et " goes before the last line of the whole list, not the last one shown. With 4 lines the
    // loop stops at index 2, short of the last, so commas alone are used.
    for (std::size_t index = 0; index < std::min(lines.size(), kShown); ++index)
        text += (index == 0 ? "" : index + 1 == lines.size() ? " et " : ", ") + lineNumber(lines[index]);
    if (lines.size() > kShown)
        text += std::string(kEllipsis) + " : " + counted(lines.size(), "ligne", "lignes");
    return lines.size() > 2 ? "(" + text + ")" : text;
}

// "lignes 310 et 2 876, 1 500 et 1 501": the lines of each identifier.
std::string sharedIdentifiers(const LineTally::SharedIdentifiers& shared)
{
    std::string text = "Identifiants (champ 10) en double : " + frenchNumber(shared.count) + " : lignes ";
    for (std::size_t group = 0; group < shared.first.size(); ++group)
        text += (group == 0 ? "" : ", ") + linesOfIdentifier(shared.first[group]);
    // The count before the lists covers all shared identifiers, and "…" tells that some of their
    // lists are left out.
    return shared.count > shared.first.size() ? text + std::string(kEllipsis) : text;
}

std::string characterSets(const LineTally& tally)
{
    const CharacterSet rows = tally.rowCharacters;
    const CharacterSet source = tally.exportCharacters;
    const std::string text = "Le fichier élèves est en " + characterSetName(rows);
    // The two sets can differ: bytes pass unchanged, so rows may be plain ASCII while the accents
    // are in parts of the export that were not kept.
    return rows == source ? text + ", comme l'export" : text + " ; l'export, en " + characterSetName(source);
}

}  // namespace

std::string frenchNumber(std::size_t number)
{
    const std::string digits = std::to_string(number);
    std::string text;
    for (std::size_t index = 0; index < digits.size(); ++index) {
        // Groups are counted from the right: in 1234567 a space goes in where 6 and then 3 digits
        // remain, giving 1 234 567. Index 0 is excluded, or 123456 would start with a space.
        if (index != 0 && (digits.size() - index) % 3 == 0)
            text += kNarrowNoBreakSpace;
        text.push_back(digits[index]);
    }
    return text;
}

std::string conversionReport(const FilePath& exportName, const LineTally& tally,
                             std::optional<std::size_t> exportSize)
{
    // Tested before any count is read, since a tally that ran out of memory can't be relied on for
    // figures.
    if (tally.givenUp())
        return std::string(kReportGivenUp);
    const CharacterSet characters = tally.exportCharacters;
    std::string report = "eleves-convert: " + exportNameShown(exportName) + " : " +
                         counted(tally.lines, "ligne lue", "lignes lues") + ", " +
                         counted(tally.pupils, "élève gardé", "élèves gardés") + ", 2 lignes de test ajoutées.\n";
    // Keeps the difference taken in passedOverLines above zero.
    if (tally.lines > tally.pupils)
        report += sentence(passedOverLines(tally, characters));
    if (tally.nearPupilLines.count > 0)
        report += sentence(nearPupilLines(tally, characters));
    if (tally.shortLines.count > 0)
        report += sentence("Lignes de moins de douze champs : " + countAndLines(tally.shortLines));
    if (tally.cutLines.count > 0)
        report += sentence("Lignes coupées à " + frenchNumber(InputLines::kMaxLineLength) +
                           " octets : " + countAndLines(tally.cutLines));
    if (tally.nulOffset)
        report += sentence(nulEnd(tally, exportSize));
    if (tally.pupilsWithComma.count > 0)
        report += sentence("Élèves dont un champ gardé contient « , » (l'import lira plus de sept colonnes) : " +
                           countAndLines(tally.pupilsWithComma));
    // The sum serves just to tell whether one of the three is above zero; a pupil lacking two
    // fields counts twice in it.
    if (tally.pupilsWithoutName.count + tally.pupilsWithoutFirstName.count + tally.pupilsWithoutIdentifier.count > 0)
        report += sentence(pupilsWithout(tally));
    if (const auto shared = tally.sharedIdentifiers(); shared.count > 0)
        report += sentence(sharedIdentifiers(shared));
    // Says nothing when both are ASCII, as the same bytes then read alike in UTF-8 and
    // Windows-1252.
    if (tally.rowCharacters != CharacterSet::Ascii || characters != CharacterSet::Ascii)
        report += sentence(characterSets(tally));
    return report;
}

}  // namespace eleves
