// The controls showcase run headless as a tester would: the pages turn, the list pulls to refresh,
// and the barcodes on the screenshot read back with a scanner that is not the app's library.
#include "ZorvaProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace Zorva::Testing {
namespace {

TEST(ControlsShowcase, PullsToRefreshTurnsPagesAndShowsBarcodesAScannerReads) {
    ASSERT_EQ(std::system("command -v zbarimg >/dev/null"), 0)
        << "zbarimg is missing (scripts/setup installs it)";
    auto dir = std::filesystem::temp_directory_path() / ("zorva-controls-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto script = dir / "walk.zs";
    std::ofstream(script)
        << "frames 5\n"
           "expect-text PageCounter 1/4\n"
           "drag Visits 0 -500 0.5\n"
           "expect-text Canvas/Pages/Pages/Page0/Visits/Content/Row0/Root/Text \"Loading…\"\n"
           "advance 1.4\n"
           "expect-text Canvas/Pages/Pages/Page0/Visits/Content/Row0/Root/Text \"Up to date\"\n"
           "tap NextPage\n"
           "frames 30\n"
           "expect-text PageCounter 2/4\n"
           "drag Pages -700 0 0.3\n"
           "frames 30\n"
           "expect-text PageCounter 3/4\n"
           "tap NextPage\n"
           "frames 40\n"
           "expect-text PageCounter 4/4\n"
           "screenshot barcodes.png\n";
    ZorvaRun run = RunZorva("--headless --scene ControlsShowcase --script " + script.string() + " --output " +
                            dir.string());
    EXPECT_EQ(run.Status, 0) << run.Output;
    std::string read = ScanBarcodes(dir / "barcodes.png");
    EXPECT_NE(read.find("ZRV-2025-000042\n"), std::string::npos) << read;
    EXPECT_NE(read.find("https://localhost:47443/member/100042\n"), std::string::npos) << read;
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace Zorva::Testing
