// The zorva executable in a window (under a virtual X server) on the home screen: once it has
// settled it sleeps, drawing nothing and running frames only for what is due.
#include "tests/app/ZorvaProcess.h"
#include "tests/service/TestService.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <vector>

using namespace Zorva::Testing;
namespace fs = std::filesystem;

namespace {

// What one "frame-stats" line says.
struct FrameStats {
    unsigned long long Frames = 0;
    unsigned long long Presents = 0;
    double CpuSeconds = 0;
};

std::vector<FrameStats> ReadFrameStats(const std::string& output) {
    static const std::regex line(R"(Frame stats: (\d+) frames run, (\d+) presented, ([0-9.]+) s of CPU)");
    std::vector<FrameStats> all;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator();
         ++it)
        all.push_back({std::stoull((*it)[1]), std::stoull((*it)[2]), std::stod((*it)[3])});
    return all;
}

TEST(WindowIdle, TheHomeScreenSleepsAndDrawsNothing) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    if (std::system("xvfb-run -a -s '-screen 0 64x64x24' true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no virtual X server can run here";
    TestService service;
    ASSERT_TRUE(service.Start());
    const fs::path dir = TestService::MakeTempDir();
    const std::string common = "--config " +
                               WriteServiceConfig(service, "QUAV", dir / "config.json").string() +
                               " --data-dir " + (dir / "data").string() + " --script ";

    // Signed in once (headless), so that the window starts on the home screen.
    std::ofstream(dir / "sign-in.zs")
        << "wait-active EmailField 30\nwait-inactive LoadingPanel 10\nadvance 1\n"
           "tap EmailField\n"
           "type maya.okafor@mail.example\ntap SubmitEmailButton\n"
           "wait-active DestinationsPanel 20\nwait-inactive LoadingPanel 20\n"
           "tap EmailDestinationButton\nwait-active CodePanel 20\n"
           "wait-inactive LoadingPanel 20\ntap CodeField\n"
           "type-outbox-code maya.okafor@mail.example 20\nkey Return\n"
           "wait-active LoggedInHomeMenu 20\n";
    ZorvaRun signIn = RunZorva("--headless " + common + (dir / "sign-in.zs").string());
    ASSERT_EQ(signIn.Status, 0) << signIn.Output;

    // The first second and a half: the floor maps arrive and fade in (0.5 s).
    constexpr double IdleSeconds = 2;
    std::ofstream(dir / "idle.zs") << "wait-active LoggedInHomeMenu 30\nwait 1.5\nframe-stats\nwait "
                                   << IdleSeconds << "\nframe-stats\nquit\n";
    // Under the sanitizers, the window's system libraries (D-Bus, the X and GL drivers) leave
    // allocations behind at exit; the app's own leaks are checked by the headless runs.
    const std::string inWindow = "env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "
                                 "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 "
                                 "xvfb-run -a -s '-screen 0 600x1000x24'";
    ZorvaRun idle = RunZorva(common + (dir / "idle.zs").string(), 60, inWindow);
    fs::remove_all(dir);
    ASSERT_EQ(idle.Status, 0) << idle.Output;
    ASSERT_EQ(idle.Output.find("running headless"), std::string::npos) << idle.Output;
    std::vector<FrameStats> stats = ReadFrameStats(idle.Output);
    ASSERT_EQ(stats.size(), 2u) << idle.Output;
    EXPECT_GT(stats[0].Presents, 0u); // the start was drawn
    EXPECT_EQ(stats[1].Presents, stats[0].Presents) << idle.Output;
    // A loop at 60 frames a second would run 120; a reachability test or the script's own wake-ups
    // take a few.
    EXPECT_LE(stats[1].Frames - stats[0].Frames, 12u) << idle.Output;
    EXPECT_LE(stats[1].CpuSeconds - stats[0].CpuSeconds, 0.05 * IdleSeconds) << idle.Output;
}

} // namespace
