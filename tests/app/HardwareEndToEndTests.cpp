// The zorva executable with no Bluetooth adapter, no location service and no camera of its own (as
// on a build machine): it starts, says so once each, and its device simulators, driven by the
// automation, feed the same code paths as the devices would.
#include "tests/app/ZorvaProcess.h"
#include "tests/service/TestService.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace Zorva::Testing;
namespace fs = std::filesystem;

namespace {

struct HardwareRun : ::testing::Test {
    TestService service;
    fs::path dir = TestService::MakeTempDir();

    void SetUp() override { ASSERT_TRUE(service.Start()); }
    void TearDown() override { fs::remove_all(dir); }

    ZorvaRun Run(const std::string& script) {
        auto path = dir / "walk.zs";
        std::ofstream(path) << script;
        return RunZorva("--headless --config " +
                        WriteServiceConfig(service, "QUAV", dir / "config.json").string() + " --data-dir " +
                        (dir / "data").string() + " --script " + path.string());
    }
};

// The demo institution's building lies between 44.97602 and 44.97721 north, 93.26312 and 93.26501 west.
const std::string Start = "wait-log \"Starting Scene Loaded\" 20\nwait-active MainViewManager 5\nframes 5\n";

TEST_F(HardwareRun, InsideAHomeBuildingOnTheCarriersNetworkTheBannerSuggestsTheLocalNetwork) {
    ZorvaRun run = Run(Start +
                       "position 44.9766 -93.2640\n"
                       "network carrier\n"
                       "wait-active Overlay/MessageBanner 10\n"
                       "expect-text Overlay/MessageBanner/Text \"" +
                       EnglishTerm("NetworkManager UseLocalNetworkMessage") + "\"\n");
    ASSERT_EQ(run.Status, 0) << run.Output;
    // No adapter, bus or location service here (or whatever this machine has): said once, and the
    // run goes on.
    EXPECT_EQ(CountOf(run.Output, "Bluetooth adapter: "), 1u) << run.Output;
    EXPECT_LE(CountOf(run.Output, "Location service not running"), 1u) << run.Output;
}

TEST_F(HardwareRun, OutsideOnTheCarriersNetworkNothingIsShown) {
    ZorvaRun run = Run(Start +
                       "position 44.9800 -93.2640\n"
                       "network carrier\n"
                       "frames 30\n"
                       "wait-inactive Overlay/MessageBanner 1\n"
                       "network offline\n"
                       "wait-active Overlay/MessageBanner 10\n"
                       "expect-text Overlay/MessageBanner/Text \"" +
                       EnglishTerm("NetworkManager Offline") + "\"\n");
    ASSERT_EQ(run.Status, 0) << run.Output;
}

TEST_F(HardwareRun, TheSimulatorsCommandsCheckTheirWords) {
    for (const std::string& line : std::vector<std::string>{
             "beacon 1TEST1234 1 1001 -60", "beacon 3d1f6a2e-8b4c-4f0e-9a7d-51c2e8b6f094 1 70000 -60",
             "bluetooth sideways", "position 91 0", "permission camera maybe",
             "camera " + (dir / "missing.png").string()}) {
        ZorvaRun run = Run(Start + line + "\n");
        EXPECT_EQ(run.Status, 2) << line << "\n" << run.Output;
    }
    ZorvaRun run =
        Run(Start + "bluetooth on\nbeacon 3d1f6a2e-8b4c-4f0e-9a7d-51c2e8b6f094 1 1001 -60\n"
                    "beacon 3d1f6a2e-8b4c-4f0e-9a7d-51c2e8b6f094 1 1001 gone\nbluetooth real\n"
                    "permission location denied\npermission answer granted\nposition none\ncamera none\n");
    EXPECT_EQ(run.Status, 0) << run.Output;
}

} // namespace
