// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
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
    // `separatorCount` in all; `cut`: it was longer than what counts. `row`:
    // the row made of it, empty for a line that is no pupil's.
    template <typename Separators>
    void countLine(std::string_view line, const Separators& separators, std::size_t separatorCount, bool cut,
                   std::string_view row)
    {
        if (separatorCount < kExportFieldCount)
            shortLines.add(lines);
        if (cut)
            cutLines.add(lines);
        if (!row.empty())
            countPupil(line, separators, row);
        else
            countPassedOver(exportField(line, separators, kProfileField));
        ++lines;
    }
    // The text ends at a NUL, at `offset` in the bytes tallied, in line `lines`.
    void countNul(std::size_t offset);
    // The same, in a line that began before the bytes tallied: the last one
    // of the part before.
    void countNulInLineBefore(std::size_t offset);
    // Bytes of export text, all of which count: what they read as.
    void countText(std::string_view text);
    // A conversion ends, having made `rows`: what their bytes read as; its
    // identifiers are put in buckets.
    void finishConversion(std::string_view rows);
    // Puts the tally of the part that follows this one after it; `later` is left empty.
    void append(LineTally& later);
    // Memory ran out for the tally: it is let go, and tells nothing more. The
    // conversion goes on without it.
    void giveUp();
    bool givenUp() const { return givenUp_; }
    // Identifiers held by more than one pupil: how many, and the lines of
    // the first kListed of them by their first line, each list in order.
    struct SharedIdentifiers {
        std::size_t count = 0;
        std::vector<std::vector<std::size_t>> first;
    };
    SharedIdentifiers sharedIdentifiers() const;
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
    // The line that holds the NUL where the text ends (none while it is the
    // part before's last), and the NUL's place (in the bytes tallied, until
    // whoever gave them places it in the export).
    std::optional<std::size_t> nulLine;
    std::optional<std::size_t> nulOffset;
    // What the bytes read as, of the part of each line that counts, and of the rows.
    CharacterSet exportCharacters = CharacterSet::Ascii;
    CharacterSet rowCharacters = CharacterSet::Ascii;
    // Pupils' identifiers, as each conversion tallied them (its lines from
    // `firstLine` on), in buckets by their hash's first bits, each in the
    // order of the lines: an export's worth of them could not be sorted, nor
    // put in one table, nor even copied, as fast as the export is converted.
    static constexpr int kIdentifierBucketBits = 8;
    static constexpr std::size_t kIdentifierBuckets = std::size_t{1} << kIdentifierBucketBits;
    struct IdentifierPart {
        std::size_t firstLine = 0;
        std::vector<Identifier> identifiers;
        // Bucket b is identifiers[bucketStarts[b], bucketStarts[b + 1]).
        std::array<std::size_t, kIdentifierBuckets + 1> bucketStarts{};
    };
    std::vector<std::unique_ptr<IdentifierPart>> identifierParts;

private:
    template <typename Separators>
    void countPupil(std::string_view line, const Separators& separators, std::string_view row)
    {
        ++pupils;
        // A "," after each field is the row's own.
        if (commasIn(row) != kPupilRowFields.size())
            pupilsWithComma.add(lines);
        if (exportField(line, separators, kNameField).empty())
            pupilsWithoutName.add(lines);
        if (exportField(line, separators, kFirstNameField).empty())
            pupilsWithoutFirstName.add(lines);
        countIdentifier(exportField(line, separators, kIdentifierField));
    }
    // How many "," `row` holds, eight bytes at a time: a row has at least
    // eight, its own "," and CR LF.
    static std::size_t commasIn(std::string_view row);
    void countIdentifier(std::string_view identifier);
    // An identifier held by more than one pupil: its first line, and where it is.
    struct HeldAgain {
        std::size_t firstLine;
        std::size_t bucket;
        std::uint64_t hash;
    };
    // The identifiers of bucket `bucket`, with the export's line numbers, in their order.
    void gatherBucket(std::size_t bucket, std::vector<Identifier>& inBucket) const;
    std::vector<HeldAgain> heldAgainInBuckets(std::size_t first, std::size_t last) const;
    static constexpr std::size_t kMostThreads = 16;
    void countPassedOver(std::string_view profile);
    // The slot in `slots_` of the profile whose bytes are `key`, or where it
    // would go (it holds none then).
    std::size_t& slotOf(std::string_view key);
    // Puts `added` in `slot`, unless there are kMostProfiles already (false).
    bool add(std::size_t& slot, Profile added);

    static constexpr std::size_t kNameField = 6;
    static constexpr std::size_t kFirstNameField = 5;
    static constexpr std::size_t kIdentifierField = 10;
    static constexpr std::size_t kFirstProfilesCompared = 8;
    // Open addressing over `profiles`, twice as many slots as profiles at most.
    std::vector<std::size_t> slots_;
    // The identifiers of the conversion under way, in the order of the lines.
    std::vector<Identifier> newIdentifiers_;
    bool givenUp_ = false;
};

}  // namespace eleves
