// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/character_set.h"
#include "conversion/export_fields.h"
#include "conversion/pupil_rows.h"

namespace eleves {

// Some lines of one kind: how many, and the numbers (from 0) of the first of them.
struct LineList {
    static constexpr std::size_t kListed = 10;

    std::size_t count = 0;
    std::vector<std::size_t> first;

    void add(std::size_t line);
    // The lines of a later part, whose line 0 is line `offset` here.
    void append(const LineList& later, std::size_t offset);
};

// What a conversion kept and passed over, line by line, for the people who run
// it: counts and line numbers, and of the lines' contents only their profiles.
// A conversion in parts tallies each part on its own, and the tallies are put
// one after the other in the order of the parts.
class LineTally {
public:
    // Profiles told apart by their first bytes, and only so many of them: an
    // export whose profile field holds anything at all keeps a bounded tally.
    static constexpr std::size_t kProfileBytes = 40;
    static constexpr std::size_t kMostProfiles = 1024;

    struct Profile {
        // Its first kProfileBytes bytes, and one more where it has more.
        std::string bytes;
        bool nearPupil = false;
        std::size_t lines = 0;
        std::size_t firstLine = 0;
    };
    // A pupil's identifier (field 10), by a hash of its bytes: its line is all
    // that is kept of it.
    struct Identifier {
        std::uint64_t hash;
        std::size_t line;
    };

    // The line `line` (the part of it that counts, with no break), whose first
    // ";" are `separators` (those its row needs at least), out of
    // `separatorCount` in all; `cut`: it was longer than what counts.
    template <typename Separators>
    void countLine(std::string_view line, const Separators& separators, std::size_t separatorCount, bool cut)
    {
        if (separatorCount < kExportFieldCount)
            shortLines.add(lines);
        if (cut)
            cutLines.add(lines);
        if (isPupilLine(line, separators))
            countPupil(line, separators);
        else
            countPassedOver(exportField(line, separators, kProfileField));
        ++lines;
    }
    // The text ends at a NUL, at `offset` in the bytes tallied, in line `lines`.
    void countNul(std::size_t offset);
    // `exportText` was converted, giving `rows`: their character sets.
    void countCharacters(std::string_view exportText, std::string_view rows);
    // Puts the tally of the part that follows this one after it; `later` is left empty.
    void append(LineTally&& later);
    // The lines of each identifier held by more than one pupil, each list in
    // order, the lists by their first line.
    std::vector<std::vector<std::size_t>> sharedIdentifiers() const;
    // The profiles of the lines passed over, most lines first.
    std::vector<const Profile*> profilesByLines() const;

    std::size_t lines = 0;
    std::size_t pupils = 0;
    std::vector<Profile> profiles;
    // Lines passed over whose profile came after kMostProfiles others; of
    // those, the near misses.
    std::size_t otherProfileLines = 0;
    std::size_t otherNearPupilLines = 0;
    LineList nearPupilLines;
    LineList shortLines;
    LineList cutLines;
    LineList pupilsWithComma;
    LineList pupilsWithoutName;
    LineList pupilsWithoutFirstName;
    LineList pupilsWithoutIdentifier;
    // The line that holds the NUL where the text ends, and the NUL's place (in
    // the bytes tallied, until whoever gave them places it in the export).
    std::optional<std::size_t> nulLine;
    std::optional<std::size_t> nulOffset;
    std::optional<CharacterSet> exportCharacters;
    std::optional<CharacterSet> rowCharacters;
    std::vector<Identifier> identifiers;

private:
    template <typename Separators>
    void countPupil(std::string_view line, const Separators& separators)
    {
        ++pupils;
        bool comma = false;
        for (const std::size_t number : kPupilRowFields)
            comma = comma || exportField(line, separators, number).find(',') != std::string_view::npos;
        if (comma)
            pupilsWithComma.add(lines);
        if (exportField(line, separators, kNameField).empty())
            pupilsWithoutName.add(lines);
        if (exportField(line, separators, kFirstNameField).empty())
            pupilsWithoutFirstName.add(lines);
        countIdentifier(exportField(line, separators, kIdentifierField));
    }
    void countIdentifier(std::string_view identifier);
    void countPassedOver(std::string_view profile);
    // The place in `profiles` of the profile whose bytes are `key`, or of
    // `added`, the profile of those bytes, which it adds unless there are
    // kMostProfiles already (none then).
    std::optional<std::size_t> placeOf(std::string_view key, const Profile& added);
    std::size_t& slotOf(std::string_view key);

    static constexpr std::size_t kNameField = 6;
    static constexpr std::size_t kFirstNameField = 5;
    static constexpr std::size_t kIdentifierField = 10;
    // Open addressing over `profiles`, twice as many slots as profiles at most.
    std::vector<std::size_t> slots_;
    std::size_t lastProfile_ = std::numeric_limits<std::size_t>::max();
};

}  // namespace eleves
