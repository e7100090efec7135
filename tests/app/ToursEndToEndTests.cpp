// The zorva executable with its device simulators after a sign-in at the local service: the tours of
// the released engagement apps are cached, a beacon of a tour place in range finds that place with
// its distance, and a camera showing a QR poster the service printed finds the poster's place.
#include "tests/app/ZorvaProcess.h"
#include "tests/service/TestService.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>

using namespace Zorva::Testing;
namespace fs = std::filesystem;

namespace {

constexpr const char* Maya = "maya.okafor@mail.example";
constexpr const char* DemoUuid = "3d1f6a2e-8b4c-4f0e-9a7d-51c2e8b6f094";

struct ToursRun : ::testing::Test {
    TestService service;
    fs::path dir = TestService::MakeTempDir();

    void TearDown() override { fs::remove_all(dir); }

    ZorvaRun Run(const std::string& script) {
        auto path = dir / "walk.zs";
        std::ofstream(path) << script;
        return RunZorva("--headless --config " +
                        WriteServiceConfig(service, "QUAV", dir / "config.json").string() + " --data-dir " +
                        (dir / "data").string() + " --script " + path.string());
    }

    // A page the service serves, saved as a file.
    fs::path Download(const std::string& path) {
        auto answer = service.Client()->Get(path);
        EXPECT_TRUE(answer && answer->status == 200) << path;
        const fs::path file = dir / fs::path(path).filename();
        std::ofstream(file, std::ios::binary) << (answer ? answer->body : "");
        return file;
    }
};

TEST_F(ToursRun, ABeaconAndAPrintedPosterFindTheirPlaces) {
    // The Conservation Lab (46-1-6001) belongs to Behind the Scenes, released to every build.
    const fs::path poster = Download("/media/qr-46-1-6001.png");
    ZorvaRun run = Run("bluetooth on\npermission camera granted\n" + EmailSignInScript(Maya) +
                       "wait-log \"Bluetooth is enabled\" 5\n"
                       "wait-log \"Saving TourData\" 20\n"
                       // At the measured power: a metre away. The Elf Tour's Fossil Gallery.
                       "beacon " +
                       std::string(DemoUuid) +
                       " 1 2001 -59\n"
                       "wait-log \"Found tour items: [{\\\"AppId\\\":101,\\\"Distance\\\":1\" 20\n"
                       "qr-capture on\n"
                       "camera " +
                       poster.string() +
                       "\n"
                       "wait-log \"QR code tour items: [{\\\"AppId\\\":104,\\\"Distance\\\":0\" 20\n"
                       "qr-capture off\n");
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_NE(run.Output.find("\"LocationId\":\"46-1-2001\""), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("\"LocationDescription\":\"Conservation Lab\""), std::string::npos)
        << run.Output;
    EXPECT_NE(run.Output.find("Received locationId:1-6001"), std::string::npos) << run.Output;
    // One facade set up: each capture is found once.
    EXPECT_EQ(CountOf(run.Output, "Beacons Found!! Beacons: "), 1u) << run.Output;
}

TEST_F(ToursRun, WithoutABluetoothAdapterTheAppSaysSoOnceAndTheCameraStillWorks) {
    const fs::path poster = Download("/media/qr-46-1-1001.png");
    ZorvaRun run = Run("permission camera granted\n" + EmailSignInScript(Maya) +
                       "wait-log \"Bluetooth is not enabled\" 5\n"
                       "wait-log \"Saving TourData\" 20\n"
                       "qr-capture on\n"
                       "camera " +
                       poster.string() +
                       "\n"
                       "wait-log \"QR code tour items: [{\\\"AppId\\\":101\" 20\n");
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_EQ(CountOf(run.Output, "Bluetooth adapter: "), 1u) << run.Output;
    EXPECT_EQ(CountOf(run.Output, "Beacons Found!!"), 0u);
}

} // namespace
