// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/line_tally.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <numeric>

#include "conversion/near_pupil_profile.h"
#include "conversion/system_files.h"

namespace eleves {

namespace {

// Tallies a conversion line by line, then answers questions about the finished tally. The line
// under way has the number `lines`, so what is noted about it goes in before countLine raises that
// count. Identifiers pass through three stages: collected in newIdentifiers_, spread over buckets
// by finishConversion, compared by sharedIdentifiers. append joins the tallies of consecutive
// parts by shifting the later line numbers; it does not carry over identifiers still in
// newIdentifiers_, so finishConversion has to run on the later part first. kNone marks an empty
// slot in the profile table and in the identifier tables alike.
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// A hash of a short field, eight bytes at a time, each word mixed in as
// MurmurHash3 finishes; a short tail read as whole words from the field's end
// (a copy of a few bytes would wait on the store): the library's hash costs
// more than the rest of a pupil's tally.
std::uint64_t fieldHash(std::string_view field)
{
    // Each step can be undone, so two different words stay different once mixed.
    const auto mixed = [](std::uint64_t word) {
        word ^= word >> 33;
        word *= 0xFF51AFD7ED558CCDull;
        word ^= word >> 33;
        word *= 0xC4CEB9FE1A85EC53ull;
        return word ^ (word >> 33);
    };
    const auto load = [&]<typename Word>(Word, std::size_t at) {
        Word word;
        std::memcpy(&word, field.data() + at, sizeof word);
        return std::uint64_t{word};
    };
    const std::size_t size = field.size();
    // The length seeds the hash: the short cases below read some bytes twice, and "a" and "aaa"
    // would otherwise load the same word.
    std::uint64_t hash = mixed(size);
    if (size >= 8) {
        // Stops short of the last word, which is read from the end and may overlap the one before:
        // 11 bytes give the words at 0 and 3, 16 bytes those at 0 and 8, and 8 bytes only the one
        // at 0.
        for (std::size_t at = 0; at + 8 < size; at += 8)
            hash = mixed(hash ^ load(std::uint64_t{}, at));
        return mixed(hash ^ load(std::uint64_t{}, size - 8));
    }
    // For 4 to 7 bytes two halves cover the field, overlapping below 8: with 5 bytes they are
    // bytes 0-3 and 1-4.
    if (size >= 4)
        return mixed(hash ^ (load(std::uint32_t{}, 0) << 32 | load(std::uint32_t{}, size - 4)));
    // First, middle and last byte cover every field of 1 to 3 bytes: with 2 bytes the places read
    // are 0, 1 and 1.
    if (size > 0)
        return mixed(hash ^ (load(std::uint8_t{}, 0) << 16 | load(std::uint8_t{}, size / 2) << 8 |
                             load(std::uint8_t{}, size - 1)));
    return hash;
}

}  // namespace

void LineList::add(std::size_t line)
{
    ++count;
    if (first.size() < kListed)
        first.push_back(line);
}

void LineList::append(const LineList& later, std::size_t offset)
{
    count += later.count;
    // The count takes in all the later lines, the list only what still fits: with 8 listed here
    // and 5 there, 2 are taken. The later list's own limit loses nothing, since no more than
    // kListed could be wanted from it.
    for (std::size_t index = 0; index < later.first.size() && first.size() < kListed; ++index)
        first.push_back(offset + later.first[index]);
}

void LineTally::countNul(std::size_t offset)
{
    // `lines` is the number of the line not yet counted, so this has to be called before countLine
    // takes the line that holds the NUL.
    nulLine = lines;
    nulOffset = offset;
}

void LineTally::countNulInLineBefore(std::size_t offset)
{
    // nulLine stays empty on purpose: append reads that as the last line of the part before.
    nulOffset = offset;
}

void LineTally::countText(std::string_view text)
{
    // Past a byte that is not UTF-8, nothing changes it.
    if (exportCharacters != CharacterSet::Windows1252)
        exportCharacters = followedBy(exportCharacters, characterSetOf(text));
}

void LineTally::finishConversion(std::string_view rows)
{
    if (rowCharacters != CharacterSet::Windows1252)
        rowCharacters = followedBy(rowCharacters, characterSetOf(rows));
    if (newIdentifiers_.empty())
        return;
    auto& part = *identifierParts.emplace_back(std::make_unique<IdentifierPart>());
    // The top 8 bits choose the bucket. The low bits are left to choose the slot in
    // heldAgainInBuckets, where they still spread identifiers whose top bits are equal.
    const auto bucketOf = [](const Identifier& identifier) { return identifier.hash >> (64 - kIdentifierBucketBits); };
    // A counting sort. Counts go one place further on, so that the running sum turns them into
    // starts: buckets of 2, 0 and 3 identifiers give 0, 2, 2, 5.
    for (const Identifier& identifier : newIdentifiers_)
        ++part.bucketStarts[bucketOf(identifier) + 1];
    std::partial_sum(part.bucketStarts.begin(), part.bucketStarts.end(), part.bucketStarts.begin());
    std::array<std::size_t, kIdentifierBuckets> placed;
    // A copy of the starts serves as write positions, as bucketStarts must stay intact for
    // gatherBucket. Filling in reading order keeps each bucket in the order of the lines.
    std::copy_n(part.bucketStarts.begin(), kIdentifierBuckets, placed.begin());
    part.identifiers.resize(newIdentifiers_.size());
    for (const Identifier& identifier : newIdentifiers_)
        part.identifiers[placed[bucketOf(identifier)]++] = identifier;
    newIdentifiers_.clear();
}

std::size_t LineTally::commasIn(std::string_view row)
{
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t kCommas = 0x2C2C2C2C2C2C2C2Cull;
    // The bytes of `word` that are ",", as their top bits, exactly: no carry
    // crosses from one byte into the next.
    const auto commaBits = [](std::uint64_t word) {
        const std::uint64_t zeroWhereComma = word ^ kCommas;
        // The sum sets a byte's top bit when any of its low seven bits is set, and the "or" adds
        // bytes of 0x80 and above; inverted, only a zero byte keeps its top bit. A "," becomes 0,
        // then 0x7F, and gives 0x80; a ";" becomes 0x17, then 0x96, and gives 0.
        return ~(((zeroWhereComma & kLow7) + kLow7) | zeroWhereComma) & ~kLow7;
    };
    const auto wordAt = [&](std::size_t at) {
        std::uint64_t word;
        std::memcpy(&word, row.data() + at, sizeof word);
        return word;
    };
    std::size_t count = 0;
    std::size_t at = 0;
    for (; at + 8 <= row.size(); at += 8)
        count += static_cast<std::size_t>(std::popcount(commaBits(wordAt(at))));
    if (at < row.size()) {
        // The last eight bytes, less those counted already: the first in
        // memory, the lowest in a word of this little-endian processor.
        static_assert(std::endian::native == std::endian::little);
        // With 21 bytes the loop stops at 16 and the last word starts at 13, so 3 bytes were
        // counted and 24 bits are shifted out. A row under 8 bytes would make the subtraction
        // wrap.
        const std::size_t counted = at - (row.size() - 8);
        count += static_cast<std::size_t>(std::popcount(commaBits(wordAt(row.size() - 8)) >> (8 * counted)));
    }
    return count;
}

void LineTally::countIdentifier(std::string_view identifier)
{
    // An empty identifier is never hashed; otherwise all pupils without one would appear to share
    // it.
    if (identifier.empty())
        pupilsWithoutIdentifier.add(lines);
    else
        newIdentifiers_.push_back({fieldHash(identifier), lines});
}

void LineTally::countPassedOver(std::string_view profile)
{
    // The extra byte keeps a profile of exactly 40 bytes apart from a longer one that begins with
    // the same 40.
    const std::string_view key = profile.substr(0, kProfileBytes + 1);
    // An export has a handful of profiles: the first few are compared before
    // any hash is taken.
    const std::size_t compared = std::min(profiles.size(), kFirstProfilesCompared);
    std::size_t place = 0;
    while (place < compared && profiles[place].bytes != key)
        ++place;
    if (place == compared) {
        std::size_t& slot = slotOf(key);
        if (slot == kNone) {
            // Judged on the whole field, not on the key, and before add, because a line whose
            // profile finds no room needs the answer too. Later lines with the same key reuse the
            // stored answer.
            const bool nearPupil = isNearPupilProfile(profile);
            if (!add(slot, Profile{std::string(key), nearPupil, 0, lines})) {
                ++otherProfileLines;
                if (nearPupil) {
                    ++otherNearPupilLines;
                    nearPupilLines.add(lines);
                }
                return;
            }
        }
        place = slot;
    }
    Profile& found = profiles[place];
    ++found.lines;
    if (found.nearPupil)
        nearPupilLines.add(lines);
}

std::size_t& LineTally::slotOf(std::string_view key)
{
    // Sized once, to 2048 slots, and not grown afterwards, so the reference returned stays good
    // while add writes through it. The size must be a power of two for the mask to work.
    if (slots_.empty())
        slots_.assign(2 * kMostProfiles, kNone);
    const std::size_t mask = slots_.size() - 1;
    // Ends without a bound because at most 1024 of the 2048 slots are ever taken: an empty one is
    // always met.
    for (std::size_t slot = fieldHash(key) & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == kNone || profiles[slots_[slot]].bytes == key)
            return slots_[slot];
    }
}

bool LineTally::add(std::size_t& slot, Profile added)
{
    if (profiles.size() == kMostProfiles)
        return false;
    slot = profiles.size();
    profiles.push_back(std::move(added));
    return true;
}

void LineTally::giveUp()
{
    *this = LineTally();
    // Set after the assignment, which would reset it.
    givenUp_ = true;
}

void LineTally::append(LineTally& later)
{
    if (givenUp_ || later.givenUp_) {
        giveUp();
        later = LineTally();
        return;
    }
    const std::size_t offset = lines;
    for (Profile& profile : later.profiles) {
        std::size_t& slot = slotOf(profile.bytes);
        // add stores the new index through `slot`, so profiles[slot] is right for a new profile as
        // for a known one. A known profile keeps its own firstLine, which is the earlier.
        if (slot != kNone || add(slot, Profile{profile.bytes, profile.nearPupil, 0, offset + profile.firstLine})) {
            profiles[slot].lines += profile.lines;
        } else {
            otherProfileLines += profile.lines;
            otherNearPupilLines += profile.nearPupil ? profile.lines : 0;
        }
    }
    otherProfileLines += later.otherProfileLines;
    otherNearPupilLines += later.otherNearPupilLines;
    for (const auto list : {&LineTally::nearPupilLines, &LineTally::shortLines, &LineTally::cutLines,
                            &LineTally::pupilsWithComma, &LineTally::pupilsWithoutName,
                            &LineTally::pupilsWithoutFirstName, &LineTally::pupilsWithoutIdentifier})
        (this->*list).append(later.*list, offset);
    if (!nulOffset && later.nulOffset) {
        nulLine = later.nulLine ? offset + *later.nulLine : offset - 1;
        nulOffset = later.nulOffset;
    }
    exportCharacters = followedBy(exportCharacters, later.exportCharacters);
    rowCharacters = followedBy(rowCharacters, later.rowCharacters);
    for (std::unique_ptr<IdentifierPart>& part : later.identifierParts) {
        // Only the part's base moves, so joining costs a step for each part and not for each
        // identifier.
        part->firstLine += offset;
        identifierParts.push_back(std::move(part));
    }
    lines += later.lines;
    pupils += later.pupils;
    later = LineTally();
}

void LineTally::gatherBucket(std::size_t bucket, std::vector<Identifier>& inBucket) const
{
    inBucket.clear();
    // Parts stand in the order of the export and each bucket in the order of its lines, so the
    // line numbers come out ascending. heldAgainInBuckets relies on this to meet the first holder
    // first.
    for (const std::unique_ptr<IdentifierPart>& part : identifierParts)
        for (std::size_t index = part->bucketStarts[bucket]; index < part->bucketStarts[bucket + 1]; ++index)
            inBucket.push_back({part->identifiers[index].hash, part->firstLine + part->identifiers[index].line});
}

std::vector<LineTally::HeldAgain> LineTally::heldAgainInBuckets(std::size_t first, std::size_t last) const
{
    // Each bucket through a table small enough to stay in the cache.
    std::vector<HeldAgain> groups;
    std::vector<Identifier> inBucket;
    std::vector<std::size_t> table;
    std::vector<bool> held;
    for (std::size_t bucket = first; bucket < last; ++bucket) {
        gatherBucket(bucket, inBucket);
        // At least twice as many slots as identifiers, so a probe always reaches an empty one: 3
        // identifiers get 8 slots, 4 get 16.
        table.assign(std::bit_ceil(2 * inBucket.size() + 1), kNone);
        held.assign(inBucket.size(), false);
        const std::size_t mask = table.size() - 1;
        for (std::size_t index = 0; index < inBucket.size(); ++index) {
            std::size_t slot = inBucket[index].hash & mask;
            while (table[slot] != kNone && inBucket[table[slot]].hash != inBucket[index].hash)
                slot = (slot + 1) & mask;
            if (table[slot] == kNone) {
                table[slot] = index;
            } else if (!held[table[slot]]) {
                held[table[slot]] = true;
                groups.push_back({inBucket[table[slot]].line, bucket, inBucket[index].hash});
            }
        }
    }
    return groups;
}

LineTally::SharedIdentifiers LineTally::sharedIdentifiers() const
{
    // The buckets are apart: a large export's are gone through on several
    // threads, where the system starts them, as the conversion was.
    std::size_t count = 0;
    for (const std::unique_ptr<IdentifierPart>& part : identifierParts)
        count += part->identifiers.size();
    constexpr std::size_t kIdentifiersForThreads = std::size_t{1} << 16;
    const std::size_t threads =
        count < kIdentifiersForThreads ? 1 : std::clamp<std::size_t>(usableProcessors(), 1, kMostThreads);
    std::vector<std::vector<HeldAgain>> found(threads);
    const auto bucketsOf = [&](std::size_t thread) {
        // Neighbouring ranges share their bound, so no bucket is missed or taken twice: 3 threads
        // get 0-85, 85-170 and 170-256, ends excluded. Each thread writes only its own element of
        // `found`.
        found[thread] = heldAgainInBuckets(kIdentifierBuckets * thread / threads,
                                           kIdentifierBuckets * (thread + 1) / threads);
    };
    {
        // A helper hands its failure (memory running out) to this thread.
        std::vector<std::exception_ptr> failures(threads);
        std::vector<std::function<void()>> helpers;
        // Threads are handed the address of their helper, so the vector must not reallocate while
        // they run.
        helpers.reserve(threads);
        std::vector<ThreadHandle> started;
        started.reserve(threads);
        for (std::size_t thread = 1; thread < threads; ++thread) {
            std::function<void()>& helper = helpers.emplace_back([&, thread] {
                try {
                    bucketsOf(thread);
                } catch (...) {
                    failures[thread] = std::current_exception();
                }
            });
            if (const std::optional<ThreadHandle> handle = startThread(&helper))
                started.push_back(*handle);
            else
                helper();
        }
        // A failure here is held back as well: leaving before the joins would destroy what the
        // helpers are still using.
        try {
            bucketsOf(0);
        } catch (...) {
            failures[0] = std::current_exception();
        }
        for (const ThreadHandle thread : started)
            joinThread(thread);
        for (const std::exception_ptr& failure : failures)
            if (failure)
                std::rethrow_exception(failure);
    }
    std::vector<HeldAgain> groups;
    for (const std::vector<HeldAgain>& some : found)
        groups.insert(groups.end(), some.begin(), some.end());

    // Only the groups to be listed are put in order; the count covers them all.
    const auto firstListed = groups.begin() + static_cast<std::ptrdiff_t>(std::min(groups.size(), LineList::kListed));
    std::partial_sort(groups.begin(), firstListed, groups.end(),
                      [](const HeldAgain& left, const HeldAgain& right) { return left.firstLine < right.firstLine; });
    SharedIdentifiers shared{groups.size(), {}};
    std::vector<Identifier> inBucket;
    for (auto group = groups.begin(); group != firstListed; ++group) {
        std::vector<std::size_t>& lineNumbers = shared.first.emplace_back();
        // A group keeps just its bucket and hash, so the full list of lines is gathered again, for
        // the few groups listed.
        gatherBucket(group->bucket, inBucket);
        for (const Identifier& identifier : inBucket)
            if (identifier.hash == group->hash)
                lineNumbers.push_back(identifier.line);
    }
    return shared;
}

std::vector<const LineTally::Profile*> LineTally::profilesByLines() const
{
    std::vector<const Profile*> byLines;
    for (const Profile& profile : profiles)
        byLines.push_back(&profile);
    // Equal counts fall back on the first line, which no two profiles share, so the order is fully
    // determined. The pointers lead into `profiles` and last only until it grows or is replaced.
    std::sort(byLines.begin(), byLines.end(), [](const Profile* left, const Profile* right) {
        return left->lines != right->lines ? left->lines > right->lines : left->firstLine < right->firstLine;
    });
    return byLines;
}

}  // namespace eleves
