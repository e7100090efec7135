#include "platform/engine/ScriptLine.h"

#include <gtest/gtest.h>

using namespace Zorva;

namespace {

// Parses single script lines and compares the resulting words, covering quotes, escapes, comments
// and blank text. An unclosed quote is the one case that must yield an error.
struct Case {
    const char* Text;
    std::vector<std::string> Words; // empty: no command
    bool Error = false;
};

TEST(ScriptLine, SplitsWordsAndKeepsQuotedOnesWhole) {
    const Case cases[] = {
        {"tap HelloButton", {"tap", "HelloButton"}},
        {"  type   \"Ada Lovelace\"  ", {"type", "Ada Lovelace"}},
        {R"(expect-text Title "say \"hi\" \\ bye")", {"expect-text", "Title", R"(say "hi" \ bye)"}},
        {"wait-log \"\" 5", {"wait-log", "", "5"}},
        {R"(expect-text Error "one\n\ttwo")", {"expect-text", "Error", "one\n\ttwo"}},
        {"tap Canvas/Card/HelloButton # a comment word",
         {"tap", "Canvas/Card/HelloButton", "#", "a", "comment", "word"}},
        {"# only a comment", {}},
        {"   ", {}},
        {"type \"not closed", {}, true},
    };
    // No line comes back both for text without a command and for a malformed one; only the error
    // tells them apart. "# only a comment" leaves it empty, while a # after a word is an ordinary
    // word.
    for (const auto& c : cases) {
        std::string error;
        auto line = ScriptLine::Parse(7, c.Text, error);
        EXPECT_EQ(!error.empty(), c.Error) << c.Text;
        if (c.Words.empty()) {
            EXPECT_FALSE(line) << c.Text;
            continue;
        }
        ASSERT_TRUE(line) << c.Text;
        EXPECT_EQ(line->Words, c.Words) << c.Text;
        EXPECT_EQ(line->Number, 7);
    }
}

} // namespace
