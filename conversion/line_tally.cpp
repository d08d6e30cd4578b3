// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/line_tally.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <tuple>

#include "conversion/near_pupil_profile.h"

namespace eleves {

namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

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
    for (std::size_t index = 0; index < later.first.size() && first.size() < kListed; ++index)
        first.push_back(offset + later.first[index]);
}

void LineTally::countNul(std::size_t offset)
{
    nulLine = lines;
    nulOffset = offset;
}

void LineTally::countCharacters(std::string_view exportText, std::string_view rows)
{
    exportCharacters = followedBy(exportCharacters.value_or(CharacterSet::Ascii), characterSetOf(exportText));
    rowCharacters = followedBy(rowCharacters.value_or(CharacterSet::Ascii), characterSetOf(rows));
}

void LineTally::countIdentifier(std::string_view identifier)
{
    if (identifier.empty())
        pupilsWithoutIdentifier.add(lines);
    else
        identifiers.push_back({std::hash<std::string_view>{}(identifier), lines});
}

void LineTally::countPassedOver(std::string_view profile)
{
    const std::string_view key = profile.substr(0, kProfileBytes + 1);
    // Lines of one profile often follow one another.
    if (lastProfile_ == kNone || profiles[lastProfile_].bytes != key) {
        const std::optional<std::size_t> place =
            placeOf(key, Profile{std::string(key), isNearPupilProfile(profile), 0, lines});
        if (!place) {
            ++otherProfileLines;
            if (isNearPupilProfile(profile)) {
                ++otherNearPupilLines;
                nearPupilLines.add(lines);
            }
            return;
        }
        lastProfile_ = *place;
    }
    Profile& found = profiles[lastProfile_];
    ++found.lines;
    if (found.nearPupil)
        nearPupilLines.add(lines);
}

std::size_t& LineTally::slotOf(std::string_view key)
{
    if (slots_.empty())
        slots_.assign(2 * kMostProfiles, kNone);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = std::hash<std::string_view>{}(key) & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == kNone || profiles[slots_[slot]].bytes == key)
            return slots_[slot];
    }
}

std::optional<std::size_t> LineTally::placeOf(std::string_view key, const Profile& added)
{
    std::size_t& slot = slotOf(key);
    if (slot != kNone)
        return slot;
    if (profiles.size() == kMostProfiles)
        return std::nullopt;
    slot = profiles.size();
    profiles.push_back(added);
    return slot;
}

void LineTally::append(LineTally&& later)
{
    const std::size_t offset = lines;
    for (Profile& profile : later.profiles) {
        const std::optional<std::size_t> place =
            placeOf(profile.bytes, Profile{profile.bytes, profile.nearPupil, 0, offset + profile.firstLine});
        if (place) {
            profiles[*place].lines += profile.lines;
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
    if (!nulLine && later.nulLine) {
        nulLine = offset + *later.nulLine;
        nulOffset = later.nulOffset;
    }
    if (later.exportCharacters)
        exportCharacters = followedBy(exportCharacters.value_or(CharacterSet::Ascii), *later.exportCharacters);
    if (later.rowCharacters)
        rowCharacters = followedBy(rowCharacters.value_or(CharacterSet::Ascii), *later.rowCharacters);
    for (const Identifier& identifier : later.identifiers)
        identifiers.push_back({identifier.hash, offset + identifier.line});
    lines += later.lines;
    pupils += later.pupils;
    later = LineTally();
}

std::vector<std::vector<std::size_t>> LineTally::sharedIdentifiers() const
{
    std::vector<Identifier> sorted = identifiers;
    std::sort(sorted.begin(), sorted.end(), [](const Identifier& left, const Identifier& right) {
        return std::tie(left.hash, left.line) < std::tie(right.hash, right.line);
    });
    std::vector<std::vector<std::size_t>> shared;
    for (std::size_t start = 0, end = 0; start < sorted.size(); start = end) {
        for (end = start + 1; end < sorted.size() && sorted[end].hash == sorted[start].hash; ++end) {
        }
        if (end - start < 2)
            continue;
        std::vector<std::size_t>& lineNumbers = shared.emplace_back();
        for (std::size_t index = start; index < end; ++index)
            lineNumbers.push_back(sorted[index].line);
    }
    std::sort(shared.begin(), shared.end());
    return shared;
}

std::vector<const LineTally::Profile*> LineTally::profilesByLines() const
{
    std::vector<const Profile*> byLines;
    for (const Profile& profile : profiles)
        byLines.push_back(&profile);
    std::sort(byLines.begin(), byLines.end(), [](const Profile* left, const Profile* right) {
        return left->lines != right->lines ? left->lines > right->lines : left->firstLine < right->firstLine;
    });
    return byLines;
}

}  // namespace eleves
