// The desktop's device back ends where this machine has no devices: the camera reading a still
// picture, the BlueZ and GeoClue2 clients without a bus or without the service on one, and the
// permission answers kept in the data folder.
#include "platform/base/Log.h"
#include "platform/desktop/bluetooth/BluezBeaconRadio.h"
#include "platform/desktop/camera/QrCamera.h"
#include "platform/desktop/camera/V4l2CameraFeed.h"
#include "platform/desktop/location/GeoClueLocation.h"
#include "platform/desktop/permissions/DesktopPermissions.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Zorva;
namespace fs = std::filesystem;

namespace {

// Checks the camera, Bluetooth, location and permission classes without hardware or system
// services. These classes report through Poll, so the tests use PollUntil to alternate polling and
// checking until a condition holds or the time runs out. The camera gets drawn QR codes in place
// of a device. The bus clients are pointed first at a socket path that does not exist, then at a
// PrivateBus, a D-Bus daemon started for the test with no services on it. The permission test
// saves answers in a temporary folder and reads them back through a second object.
bool PollUntil(const std::function<void()>& poll, const std::function<bool()>& done, double seconds = 5) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        poll();
        if (done())
            return true;
        // Leaves time for work outside Poll and keeps the loop from spinning; the default 5
        // seconds allow about 500 polls at most.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

PicturePtr QrPicture(const std::string& text) {
    auto matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(4).encode(text, 240, 240);
    // Sized from the matrix, not from the 240 asked for, because the writer returns a larger
    // matrix when the code does not fit.
    auto picture = std::make_shared<Picture>(matrix.width(), matrix.height());
    for (int y = 0; y < matrix.height(); ++y) {
        for (int x = 0; x < matrix.width(); ++x) {
            // A set module is dark. Rows are packed at 4 bytes a pixel, so with a width of 240 the
            // pixel at x 2, y 1 starts at byte (240 + 2) * 4 = 968.
            uint8_t value = matrix.get(x, y) ? 0 : 255;
            uint8_t* p =
                picture->MutablePixels().data() + (size_t(y) * size_t(matrix.width()) + size_t(x)) * 4;
            p[0] = p[1] = p[2] = value;
            p[3] = 255;
        }
    }
    return picture;
}

// Camera -------------------------------------------------------------------------------------------

TEST(DesktopCamera, ReadsTheCodeOfAStillPictureOnceWhileItStaysInSight) {
    SettablePermissions permissions;
    // The device path does not exist, so pictures come only from ShowPicture. The 30 seconds
    // before a code may be read again are longer than the 5 that PollUntil waits, so a repeat
    // cannot be reported while the frames are counted.
    QrCamera camera(permissions, {.DevicePath = "/nonexistent/video9", .RereadSeconds = 30});
    EXPECT_TRUE(camera.HasCameraPermission());
    permissions.Set(PermissionName::Camera, PermissionState::Denied);
    // The camera follows a change made after it was built, so the permission is looked up on each
    // call and not kept from the constructor.
    EXPECT_FALSE(camera.HasCameraPermission());

    auto preview = camera.StartPreview();
    std::vector<std::string> codes;
    int frames = 0;
    preview->OnCodeRead.Subscribe([&](const std::string& text) { codes.push_back(text); });
    preview->OnPreviewFrame.Subscribe([&](const PicturePtr&) { ++frames; });
    auto poster = QrPicture("https://museum.example/places#1-1001");
    camera.ShowPicture(poster);
    // Waiting for four frames gives the same code several chances to be read, which is what makes
    // the single entry in codes meaningful.
    ASSERT_TRUE(PollUntil([&] { camera.Poll(); }, [&] { return frames >= 4; }));
    EXPECT_EQ(codes, (std::vector<std::string>{"https://museum.example/places#1-1001"}));
    EXPECT_EQ(preview->PreviewPicture(), poster);
    EXPECT_FALSE(preview->HasLiveDevice());

    // Another code is read at once; a stopped preview hears nothing.
    camera.ShowPicture(QrPicture("1-2001"));
    ASSERT_TRUE(PollUntil([&] { camera.Poll(); }, [&] { return codes.size() == 2; }));
    EXPECT_EQ(codes.back(), "1-2001");
    preview->Stop();
    camera.ShowPicture(QrPicture("1-3001"));
    camera.Poll();
    // Gives a late read time to finish, so that the second Poll would deliver it if the stopped
    // preview were still listening.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    camera.Poll();
    EXPECT_EQ(codes.size(), 2u);
}

TEST(DesktopCamera, WithoutADeviceTheFeedSaysWhy) {
    V4l2CameraFeed feed("/nonexistent/video9");
    std::string why;
    EXPECT_FALSE(feed.Open(why));
    // The reason has to name the device that was tried.
    EXPECT_NE(why.find("/nonexistent/video9"), std::string::npos);
    EXPECT_EQ(feed.NextFrame(), nullptr);
}

TEST(DesktopCamera, TurnsYuyvIntoRgba) {
    // Two pixels: black-ish and white-ish, neutral colour.
    const unsigned char yuyv[] = {16, 128, 235, 128};
    // The bytes run Y, U, Y, V: each pixel has its own brightness and the pair shares the colour,
    // where 128 means none. Brightness spans 16 to 235, so 16 becomes 0 and 235 becomes (235 - 16)
    // * 255 / 219 = 255. The last arguments are width 2, height 1 and 4 bytes a row.
    auto picture = V4l2CameraFeed::FromYuyv(yuyv, sizeof yuyv, 2, 1, 4);
    ASSERT_TRUE(picture);
    const auto& p = picture->Pixels();
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[3], 255);
    EXPECT_EQ(p[4], 255);
    EXPECT_EQ(p[5], 255);
    // One row of two pixels needs 4 bytes, so 3 must give no picture instead of a read past the
    // end.
    EXPECT_FALSE(V4l2CameraFeed::FromYuyv(yuyv, 3, 2, 1, 4));
    EXPECT_FALSE(V4l2CameraFeed::FromYuyv(yuyv, sizeof yuyv, 1, 1, 4)); // odd width
}

// BlueZ and GeoClue2 -------------------------------------------------------------------------------

TEST(DesktopBluetooth, WithoutABusTheAdapterIsUnsupportedAndSaidOnce) {
    LogCapture log;
    BluezBeaconRadio radio({.BusAddress = "unix:path=/nonexistent/bus"});
    ASSERT_TRUE(PollUntil([&] { radio.Poll(0); },
                          [&] { return radio.State() == BluetoothLowEnergyState::Unsupported; }));
    // Calls made after the failure must not log the state again; the short wait lets a late result
    // reach the last Poll before the lines are counted.
    radio.StartDiscovery();
    radio.RequestPowerOn();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    radio.Poll(0);
    EXPECT_EQ(log.Count("Bluetooth adapter: UNSUPPORTED"), 1u);
}

TEST(DesktopLocation, WithoutABusTheServiceFailsAndSaysSoOnce) {
    LogCapture log;
    GeoClueLocation location({.BusAddress = "unix:path=/nonexistent/bus"});
    EXPECT_EQ(location.Status(), LocationServiceStatus::Stopped);
    location.Start();
    // Start returns before the outcome is known; the failure shows only once Poll has run.
    EXPECT_EQ(location.Status(), LocationServiceStatus::Initializing);
    ASSERT_TRUE(PollUntil([&] { location.Poll(); },
                          [&] { return location.Status() == LocationServiceStatus::Failed; }));
    EXPECT_FALSE(location.LastPosition());
    EXPECT_EQ(log.Count("Location service not running"), 1u);
}

// A bus of our own with nobody on it: BlueZ and GeoClue2 are not running.
class PrivateBus {
public:
    // Starts the daemon as a child process and reads its address from a pipe. On any failure
    // Address stays empty, so a test has to check it before connecting.
    PrivateBus() {
        if (access("/usr/bin/dbus-daemon", X_OK) != 0)
            return;
        int out[2];
        if (pipe(out) != 0)
            return;
        _pid = fork();
        if (_pid == 0) {
            // The daemon is told to print its address to descriptor 1, which this makes the pipe.
            dup2(out[1], 1);
            close(out[0]);
            execl("/usr/bin/dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1",
                  nullptr);
            // Reached only when execl fails. _exit ends the child without running the exit
            // handlers or flushing the output buffers it copied from the test process.
            _exit(127);
        }
        // With the parent's write end still open, the read below would never see the end of the
        // pipe and would hang if the child died without printing.
        close(out[1]);
        char buffer[512];
        // Blocks until the daemon prints its address or exits; one byte of the buffer stays
        // unused.
        ssize_t n = read(out[0], buffer, sizeof buffer - 1);
        close(out[0]);
        if (n > 0) {
            Address.assign(buffer, size_t(n));
            // The address is printed as a line, and its line end would otherwise become part of
            // the address.
            while (!Address.empty() && (Address.back() == '\n' || Address.back() == '\r'))
                Address.pop_back();
        }
    }
    ~PrivateBus() {
        // The check matters: _pid stays -1 when no daemon was started, and kill with -1 signals
        // every process the user may signal.
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            // Collects the child's exit status so that it does not remain as a zombie.
            waitpid(_pid, nullptr, 0);
        }
    }
    std::string Address;

private:
    pid_t _pid = -1;
};

TEST(DesktopBluetooth, OnABusWithoutBlueZTheAdapterIsUnsupported) {
    PrivateBus bus;
    if (bus.Address.empty())
        GTEST_SKIP() << "no dbus-daemon";
    LogCapture log;
    BluezBeaconRadio radio({.BusAddress = bus.Address});
    ASSERT_TRUE(PollUntil([&] { radio.Poll(0); },
                          [&] { return radio.State() == BluetoothLowEnergyState::Unsupported; }));
    EXPECT_TRUE(log.Contains("BlueZ is not running")) << bus.Address;

    // The same empty bus serves for the location client, which must also name the missing service
    // as its reason.
    GeoClueLocation location({.BusAddress = bus.Address});
    location.Start();
    ASSERT_TRUE(PollUntil([&] { location.Poll(); },
                          [&] { return location.Status() == LocationServiceStatus::Failed; }));
    EXPECT_TRUE(log.Contains("Location service not running: GeoClue2 is not running"));
}

// Permissions --------------------------------------------------------------------------------------

TEST(DesktopPermissionAnswers, AreAskedOnceAndKeptInTheDataFolder) {
    fs::path dir = fs::temp_directory_path() / ("zorva-permissions-" + std::to_string(getpid()));
    // Process ids are reused, and answers left by an aborted run would make the first State
    // something other than Ask.
    fs::remove_all(dir);
    {
        // This object is gone before the second one is built, so the answers can only reach that
        // one through the folder.
        DesktopPermissions permissions(dir.string());
        EXPECT_EQ(permissions.State(PermissionName::Camera), PermissionState::Ask);
        std::vector<std::pair<std::string, bool>> answers;
        permissions.OnPermissionAnswered.Subscribe(
            [&](const std::string& name, bool granted) { answers.emplace_back(name, granted); });
        permissions.RequestUserPermission(PermissionName::Camera);
        EXPECT_EQ(permissions.State(PermissionName::Camera), PermissionState::Ask); // not waited for
        permissions.Poll();
        EXPECT_EQ(answers, (std::vector<std::pair<std::string, bool>>{{PermissionName::Camera, true}}));
        permissions.Set(PermissionName::CoarseLocation, PermissionState::Denied);
        permissions.RequestUserPermission(PermissionName::CoarseLocation); // denied: not asked again
        permissions.Poll();
        // Still the one camera answer: a request for a denied permission raises no event.
        EXPECT_EQ(answers.size(), 1u);
    }
    DesktopPermissions again(dir.string());
    EXPECT_EQ(again.State(PermissionName::Camera), PermissionState::Granted);
    EXPECT_EQ(again.State(PermissionName::CoarseLocation), PermissionState::Denied);
    fs::remove_all(dir);
}

} // namespace
