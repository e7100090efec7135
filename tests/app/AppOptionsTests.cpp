/*
 * Checks how command-line arguments become the app's options, and which message a bad argument
 * gives. Both tests go through one helper that builds the argument list as a program receives it.
 * A successful parse is compared field by field, and a refused one by a piece of its error text.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

using namespace Zorva;

namespace {

// Parsing expects the program's name in front, as in main, so it is added here. The list is taken
// by value, which leaves the caller's table unchanged.
std::optional<AppOptions> Parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "zorva");
    return AppOptions::Parse(int(args.size()), args.data(), error);
}

TEST(AppOptions, ReadsEveryOptionAndPicksSizesPerMode) {
    std::string error;
    auto o = Parse({"--headless", "--script", "walk.zs", "--config", "demo.json", "--data-dir", "/tmp/d",
                    "--language", "es"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->Headless);
    EXPECT_EQ(o->ScriptPath, "walk.zs");
    EXPECT_EQ(o->ConfigPath, "demo.json");
    EXPECT_EQ(o->DataDir, "/tmp/d");
    EXPECT_EQ(o->Language, "es");
    EXPECT_EQ(o->Width, 1080);
    EXPECT_EQ(o->Height, 1920);
    EXPECT_FALSE(o->DebugLog); // debug lines only when asked for
    o = Parse({"--debug-log"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->DebugLog);

    o = Parse({"--size", "720x1280"}, error);
    ASSERT_TRUE(o);
    // Each parse starts afresh: the flag given in the first call does not carry over.
    EXPECT_FALSE(o->Headless);
    EXPECT_EQ(o->Width, 720);
    EXPECT_EQ(o->Height, 1280);
    EXPECT_EQ(o->Language, ""); // the desktop's locale decides
    EXPECT_EQ(o->Today, "");    // the real clock

    o = Parse({"--today", "2025-06-02"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->Today, "2025-06-02");
}

TEST(AppOptions, RejectsBadArgumentsWithAClearMessage) {
    // The second part need only occur somewhere in the error. Well-formed values can be refused
    // too: 10x10 as a size, and 2025-02-30 because February has no such day.
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"--size", "big"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "--size wants"},
        {{"--size", "720x1280px"}, "--size wants"},
        {{"--script"}, "--script needs a value"},
        {{"--language"}, "--language needs a value"},
        {{"--fly"}, "unknown option '--fly'"},
        {{"--today", "2025-02-30"}, "--today wants a day written YYYY-MM-DD (got '2025-02-30')"},
        {{"--today", "2025-06-02T10:00"}, "--today wants a day"},
        {{"--today", "tomorrow"}, "--today wants a day"},
    };
    for (const auto& [args, message] : cases) {
        std::string error;
        EXPECT_FALSE(Parse(args, error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

} // namespace
