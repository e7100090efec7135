/*
 * Checks that the analytics writer makes its file private to the owner, whether the file is new or
 * already exists, and keeps earlier content. The writers live in an inner block, so they are
 * destroyed before modes and text are read.
 */
#include "platform/desktop/system/JsonLinesAnalytics.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace Zorva;
namespace fs = std::filesystem;

namespace {

unsigned ModeOf(const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(JsonLinesAnalytics, TheFileIsTheOwnersAloneAndKeepsWhatItHeld) {
    const fs::path dir = fs::temp_directory_path() / ("zorva-analytics-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path fresh = dir / "fresh.jsonl";
    const fs::path earlier = dir / "earlier.jsonl";
    std::ofstream(earlier) << "{\"kind\":\"custom\",\"name\":\"Before\"}\n";
    fs::permissions(earlier, fs::perms(0644));
    // Under umask 022 a file created with the usual 0666 would end up 0644, so mode 0600 must come
    // from the writer; the old mask is restored because it belongs to the whole process.
    const mode_t umaskBefore = ::umask(022);
    {
        JsonLinesAnalytics analytics(fresh.string());
        analytics.CustomEvent("Bootloader Awake");
        JsonLinesAnalytics again(earlier.string());
        again.AchievementUnlocked("Found", {{"user:", "maya.okafor@mail.example"}});
    }
    ::umask(umaskBefore);
    EXPECT_EQ(ModeOf(fresh), 0600u);
    EXPECT_EQ(ModeOf(earlier), 0600u);
    std::ifstream in(earlier);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Before"), std::string::npos);
    EXPECT_NE(text.str().find("\"name\":\"Found\""), std::string::npos);
    fs::remove_all(dir);
}

} // namespace
