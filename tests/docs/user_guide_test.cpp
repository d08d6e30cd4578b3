// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include <gtest/gtest.h>

#include <filesystem>
#include <cctype>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/failure.h"
#include "tests/support/temp_dir.h"

namespace eleves {
namespace {

using test::readFileBytes;

// The page's text as a reader sees it: tags left out, entities decoded, each
// run of blanks and line breaks one space. (std::regex would recurse through
// the pictures, tens of kilobytes each.)
std::string readableText(const std::string& html)
{
    const std::vector<std::pair<std::string_view, char>> entities = {
        {"&#39;", '\''}, {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};
    std::string text;
    for (std::size_t at = 0; at < html.size();) {
        char next = html[at];
        std::size_t length = 1;
        if (next == '<') {
            next = ' ';
            length = html.find('>', at) + 1 - at;
        }
        for (const auto& [entity, character] : entities) {
            if (std::string_view(html).substr(at).starts_with(entity)) {
                next = character;
                length = entity.size();
            }
        }
        if (std::isspace(static_cast<unsigned char>(next)))
            next = ' ';
        if (next != ' ' || (!text.empty() && text.back() != ' '))
            text.push_back(next);
        at += length;
    }
    return text;
}

std::vector<std::string> allMatches(const std::string& text, const std::regex& pattern)
{
    std::vector<std::string> found;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator(); ++match)
        found.push_back((*match)[1]);
    return found;
}

TEST(UserGuide, isOneFrenchPageThatHoldsEveryPictureItNames)
{
    const std::string html = readFileBytes(ELEVES_GUIDE);
    ASSERT_TRUE(html.starts_with("<!DOCTYPE html>"));
    EXPECT_NE(html.find("<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"fr\""), std::string::npos);
    const std::vector<std::string> named =
        allMatches(readFileBytes(ELEVES_GUIDE_SOURCE), std::regex(R"(!\[[^\]]*\]\(([^)]+)\))"));
    ASSERT_FALSE(named.empty());
    for (const std::string& picture : named)
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(ELEVES_GUIDE_FOLDER) / picture)) << picture;
    // Inside the page, so that it can be copied, mailed or opened alone.
    const std::vector<std::string> sources = allMatches(html, std::regex("<img src=\"([^\"]{0,32})"));
    EXPECT_EQ(sources.size(), named.size());
    for (const std::string& source : sources)
        EXPECT_TRUE(source.starts_with("data:image/png;base64,")) << source;
    EXPECT_EQ(html.find("http://", html.find("</head>")), std::string::npos) << "the page fetches nothing";
}

TEST(UserGuide, quotesEveryFailureMessageOfTheProgram)
{
    const std::string text = readableText(readFileBytes(ELEVES_GUIDE));
    for (const Failure& failure : {cannotOpenFailure(""), cannotCreateFailure(""), textTooLargeFailure(), writeFailure()}) {
        std::string message = failure.what();
        // A message that names a file is quoted without a name.
        while (message.ends_with(' '))
            message.pop_back();
        EXPECT_NE(text.find("« " + message), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace eleves
