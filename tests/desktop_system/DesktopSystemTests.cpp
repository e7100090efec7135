/*
 * Checks that opened links are logged without query or fragment and reach xdg-open as a single
 * argument. One test only records the link; the other puts a script first on PATH, waits for the
 * file it writes and compares the contents.
 */
#include "platform/base/Log.h"
#include "platform/desktop/system/DesktopSystem.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace Zorva;
namespace fs = std::filesystem;

namespace {

TEST(DesktopSystem, LogsLinksWithoutTheirQuery) {
    EXPECT_EQ(DesktopSystem::Describe("https://shop.example/login?AccountToken=abc&x=1#top"),
              "https://shop.example/login");
    EXPECT_EQ(DesktopSystem::Describe("mailto:desk@museum.example"), "mailto:desk@museum.example");
    LogCapture log;
    DesktopSystem system(/*openExternally=*/false);
    system.OpenUrl("https://shop.example/login?AccountToken=secret");
    EXPECT_TRUE(log.Contains("Opening link: https://shop.example/login"));
    EXPECT_FALSE(log.Contains("secret"));
    ASSERT_EQ(system.OpenedUrls().size(), 1u);
}

TEST(DesktopSystem, HandsTheLinkToXdgOpenAsOneArgument) {
    // A stand-in xdg-open first on PATH records what it receives.
    fs::path dir = fs::temp_directory_path() / ("zorva-xdg-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path received = dir / "received.txt";
    {
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << received.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    DesktopSystem system(/*openExternally=*/true);
    const std::string url = "https://museum.example/a b?q=1;rm -rf x&y=$(id)";
    system.OpenUrl(url);
    // Another process writes the result, so the test polls for at most 200 times 10 ms, about 2
    // seconds. The shell creates the file before printf fills it, hence the further 50 ms.
    for (int i = 0; i < 200 && !fs::exists(received); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(received);
    std::string got((std::istreambuf_iterator<char>(in)), {});
    setenv("PATH", oldPath.c_str(), 1);
    fs::remove_all(dir);
    // The script writes its argument count, a bar and the first argument; the space, the semicolon
    // and $(id) would split or run if a shell read the link.
    EXPECT_EQ(got, "1|" + url);
}

} // namespace
