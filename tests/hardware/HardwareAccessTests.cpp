/*
 * Tests the HardwareAccess facade, which joins beacon detection and the QR camera for the rest of
 * the application. Readings enter through OnBeaconRangeChanged, by direct call or from the fake
 * radio through the ranger, pass the closest-beacon rule and leave as published lists. Detection
 * follows an order: check the adapter, subscribe, ask for Bluetooth, and range once the state
 * service reports it is on. Events from the fakes are delivered by stepping the runtime, so many
 * checks come after a frame. The last test has the application manager create the facade and
 * replace it.
 */
#include "core/ApplicationManagerScript.h"
#include "hardware/CameraPreviewScript.h"
#include "hardware/CameraViewTemplate.h"
#include "hardware/ClosestBeaconRule.h"
#include "hardware/HardwareAccess.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/fakes/FakeServices.h"
#include "platform/ui/Image.h"
#include "tests/support/TestManager.h"

#include <gtest/gtest.h>

using namespace Zorva;
using quav::hardware::mobile::BeaconItem;
using quav::hardware::mobile::CameraViewTemplate;
using quav::hardware::mobile::ClosestBeaconRule;
using quav::hardware::mobile::CloudServiceBeaconItem;
using quav::hardware::mobile::HardwareAccess;
using quav::hardware::mobile::QRCodeDecoderScript;

namespace {

const char* UuidA = "aaaaaaaa-0000-0000-0000-000000000001";
const char* UuidB = "bbbbbbbb-0000-0000-0000-000000000002";

// Major is fixed at 1, so the tests tell beacons apart by UUID and minor.
RangedBeacon Ranged(const std::string& uuid, int minor, double accuracy) {
    RangedBeacon b;
    b.Uuid = uuid;
    b.Major = 1;
    b.Minor = minor;
    b.Accuracy = accuracy;
    return b;
}

// Shortens an item to the first letter of its UUID and its minor, so UuidA with minor 1 is "a1".
// Accuracy and major are not part of it.
std::vector<std::string> Described(const std::vector<BeaconItem>& items) {
    std::vector<std::string> out;
    for (const auto& item : items)
        out.push_back(item.UUID.substr(0, 1) + std::to_string(item.Minor));
    return out;
}

// The two lists are declared before the runtime and so outlive it, which matters because the
// facade's handlers write to them. The fakes are installed before the facade is created on the
// same runtime.
struct HardwareFixture : ::testing::Test {
    std::vector<std::vector<std::string>> published;
    std::vector<std::string> debug;
    LogCapture log;
    Runtime runtime;
    FakeServices& fakes = FakeServices::Install(runtime);
    // Owned by the runtime's object; the reference is valid while that object lives. No
    // application manager is involved here.
    HardwareAccess& facade = runtime.CreateObject("Hardware").AddComponent<HardwareAccess>();

    HardwareFixture() {
        // Turned into short names on arrival, so later changes to the facade's list do not alter
        // what was recorded.
        facade.OnBeaconDetectedEvent.Subscribe(
            [this](const std::vector<BeaconItem>& items) { published.push_back(Described(items)); });
        facade.OnHardwareDebugEvent.Subscribe([this](const std::string& line) { debug.push_back(line); });
    }
    // Radio states, permission answers, camera codes and removed objects take effect during a
    // frame, so tests step at least once before checking them.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.Step(1.0 / 60);
    }
};

// The closest-beacon rule through the ranging callback -------------------------------------------

TEST_F(HardwareFixture, PublishesWhenAnotherBeaconReadsCloserThanTheChosenOne) {
    // With nothing chosen yet, the first beacon is published at once. It then counts as 2 whole
    // metres, so B at 1.7 is closer and takes over, and the published ranking starts with the
    // nearest.
    facade.OnBeaconRangeChanged({Ranged(UuidA, 1, 2.4)});
    facade.OnBeaconRangeChanged({Ranged(UuidB, 2, 1.7)});
    EXPECT_EQ(published, (std::vector<std::vector<std::string>>{{"a1"}, {"b2", "a1"}}));
    // Each side is logged the way it was compared, 2.4 as 2 and 1.7 with its decimals, followed by
    // UUID, major and minor joined by dots.
    EXPECT_TRUE(log.Contains("BLUETOOTH: NewBeacon Accuracy: Orig Accuracy: 2 New Accuracy: 1.7  Orig: " +
                             std::string(UuidA) + ".1.1  New: Orig: " + UuidB + ".1.2"));
    // Without a previous beacon its accuracy is blank and its key shrinks to the two dots.
    EXPECT_TRUE(log.Contains(
        "BLUETOOTH: NewBeacon Accuracy: Orig Accuracy:  New Accuracy: 2.4  Orig: ..  New: Orig: "));
    // The JSON carries the reading as it came, in a fixed order of fields.
    EXPECT_TRUE(log.Contains("BLUETOOTH: New Closest Beacon: {\"UUID\":\"" + std::string(UuidB) +
                             "\",\"Accuracy\":1.7,\"Major\":1,\"Minor\":2}"));
    EXPECT_EQ(facade.GetAllBeacons().size(), 2u);
}

TEST_F(HardwareFixture, TheChosenReadingIsNeverRefreshed) {
    // Chosen at 0.4, which rounds to 0. No accuracy of zero or more lies below that, so B cannot
    // take over, however near it comes.
    facade.OnBeaconRangeChanged({Ranged(UuidA, 1, 0.4)});
    // A walks away; B comes very close: 0 (A's reading when chosen) is not above 0.01.
    facade.OnBeaconRangeChanged({Ranged(UuidA, 1, 9), Ranged(UuidB, 2, 0.01)});
    facade.OnBeaconRangeChanged({Ranged(UuidB, 2, 0.001)});
    EXPECT_EQ(published, (std::vector<std::vector<std::string>>{{"a1"}}));
    // The ranking stays what was decided, though the snapshots moved on.
    EXPECT_EQ(Described(facade.GetAllBeacons()), (std::vector<std::string>{"a1"}));
    EXPECT_EQ(facade._tempBeaconBuffer.size(), 4u);
}

// A at 3.2 counts as 3, and B at 3.00 is not strictly closer. The third call is closer, but the
// UUID comparison ignores letter case, so it is A again and nothing is published.
TEST_F(HardwareFixture, ATieOrTheSameBeaconChangesNothing) {
    facade.OnBeaconRangeChanged({Ranged(UuidA, 1, 3.2)});
    facade.OnBeaconRangeChanged({Ranged(UuidB, 2, 3.0)});
    // The same beacon in capitals, closer: the same beacon.
    facade.OnBeaconRangeChanged({Ranged("AAAAAAAA-0000-0000-0000-000000000001", 1, 0.5)});
    EXPECT_EQ(published.size(), 1u);
}

TEST_F(HardwareFixture, ABeaconStaysACandidateForFiveSnapshots) {
    facade.OnBeaconRangeChanged({Ranged(UuidA, 1, 6)});   // [A]
    facade.OnBeaconRangeChanged({Ranged(UuidB, 2, 1.0)}); // B chosen at 1.00: [B, A]
    // A ranging that heard nothing still takes a place in the window and pushes older readings
    // towards its end.
    for (int i = 0; i < 3; ++i)
        facade.OnBeaconRangeChanged({});
    // The window is [A], [B], [], [], []: A is still a candidate.
    EXPECT_EQ(ClosestBeaconRule::Rank(facade._tempBeaconBuffer).size(), 2u);
    facade.OnBeaconRangeChanged({Ranged("cccccccc-0000-0000-0000-000000000003", 3, 0.2)});
    // [B], [], [], [], [C]: A has dropped out.
    EXPECT_EQ(facade._tempBeaconBuffer.size(), 5u);
    // C at 0.2 is closer than B at 1.00. In the third list B is still there from its one reading,
    // while A is gone.
    EXPECT_EQ(published, (std::vector<std::vector<std::string>>{{"a1"}, {"b2", "a1"}, {"c3", "b2"}}));
}

// Nothing can be chosen without a candidate, so an empty ranging does not count as the first
// beacon.
TEST_F(HardwareFixture, NothingIsPublishedForEmptyRangings) {
    facade.OnBeaconRangeChanged({});
    facade.OnBeaconRangeChanged({});
    EXPECT_TRUE(published.empty());
    EXPECT_TRUE(facade.GetAllBeacons().empty());
}

TEST_F(HardwareFixture, BeaconItemsCopyTheReadings) {
    // A null reading gives an empty list, not an item with blank fields.
    EXPECT_TRUE(HardwareAccess::BeaconItemMapper(nullptr).empty());
    BeaconItem item = HardwareAccess::BeaconItemMapper(Ranged(UuidA, 7, 1.25));
    EXPECT_EQ(item.UUID, UuidA);
    // Not rounded: rounding belongs to the comparison, and the items keep the full reading.
    EXPECT_EQ(item.Accuracy, 1.25);
    EXPECT_EQ(item.Major, 1);
    EXPECT_EQ(item.Minor, 7);
}

// Regions -----------------------------------------------------------------------------------------

TEST_F(HardwareFixture, OneRegionPerUuidInOrderOfFirstAppearance) {
    // Four entries give three regions: the repeated B is dropped without using up a number, so B
    // gets 0, A gets 1 and A in capitals gets 2.
    std::vector<CloudServiceBeaconItem> items(4);
    items[0].BeaconUUID = std::string(UuidB);
    items[1].BeaconUUID = std::string(UuidA);
    items[2].BeaconUUID = std::string(UuidB);
    items[3].BeaconUUID = std::string("AAAAAAAA-0000-0000-0000-000000000001"); // case-sensitive: its own
    facade.AddRequiredBeaconRegions(items);
    const auto& regions = fakes.Beacons.Regions();
    ASSERT_EQ(regions.size(), 3u);
    EXPECT_EQ(regions[0].Name, "com.app.bRegion0");
    EXPECT_EQ(regions[0].Uuid, UuidB);
    EXPECT_EQ(regions[1].Name, "com.app.bRegion1");
    EXPECT_EQ(regions[2].Name, "com.app.bRegion2");
    // Zero for both leaves the region open to the whole UUID; the settings' entries are reduced to
    // that.
    EXPECT_EQ(regions[1].Major, 0);
    EXPECT_EQ(regions[1].Minor, 0);

    // Numbering starts again on every call.
    facade.AddRequiredBeaconRegions(
        std::vector<CloudServiceBeaconItem>(items.begin() + 1, items.begin() + 2));
    // The new set replaces the earlier three regions and is not added to them.
    ASSERT_EQ(fakes.Beacons.Regions().size(), 1u);
    EXPECT_EQ(fakes.Beacons.Regions()[0].Name, "com.app.bRegion0");
}

// Silence and the diagnostic are told apart by the input: null and an empty list end the call
// early, while two entries without a UUID are gone through and yield nothing.
TEST_F(HardwareFixture, MissingOrEmptySettingsSetNothingAndSayNothing) {
    facade.AddRequiredBeaconRegions(nullptr);
    facade.AddRequiredBeaconRegions(std::vector<CloudServiceBeaconItem>{});
    EXPECT_TRUE(debug.empty());
    // Entries without a UUID give no region: the diagnostic says so.
    facade.AddRequiredBeaconRegions(std::vector<CloudServiceBeaconItem>(2));
    EXPECT_EQ(debug, (std::vector<std::string>{"BLUETOOTH: No Beacon regions availble."}));
    EXPECT_TRUE(fakes.Beacons.Regions().empty());
}

// Starting detection ------------------------------------------------------------------------------

TEST_F(HardwareFixture, AnUnsupportedAdapterEndsDetectionAtTheCheck) {
    fakes.BeaconRadio.SetState(BluetoothLowEnergyState::Unauthorized);
    // Set to Ask so that the request is visible: the location permission is requested even though
    // the adapter check then ends detection.
    fakes.Permissions.Set(PermissionName::CoarseLocation, PermissionState::Ask);
    facade.DetectBeacons();
    // The event text has no space before "State", while the log text below has one. They are two
    // separate strings and both are matched exactly.
    EXPECT_EQ(debug, (std::vector<std::string>{
                         "BLUETOOTH: Detect Beacons",
                         "BLUETOOTH: BlueTooth Not Supported on this device.State: UNAUTHORIZED"}));
    EXPECT_TRUE(log.Contains("BLUETOOTH: BlueTooth Not Supported on this device. State: UNAUTHORIZED"));
    EXPECT_EQ(fakes.Permissions.Requests(), (std::vector<std::string>{PermissionName::CoarseLocation}));
    // Detection ended before subscribing, so no handler is left on the ranger.
    EXPECT_EQ(fakes.Beacons.OnRangingPeriod.ListenerCount(), 0u);
    EXPECT_EQ(fakes.Beacons.OnStateChanged.ListenerCount(), 0u);
}

TEST_F(HardwareFixture, StartsScanningWhenTheAdapterReportsItIsOn) {
    // Off is a supported state, unlike Unauthorized: detection goes on, asks for Bluetooth to be
    // switched on and waits for the state to change.
    fakes.BeaconRadio.SetState(BluetoothLowEnergyState::PoweredOff);
    int others = 0;
    // Subscribed before DetectBeacons, which clears this event before adding its own handler.
    facade.OnBlueToothStateChangeEvent.Subscribe([&](BluetoothLowEnergyState) { ++others; });
    facade.DetectBeacons();
    // The lines are compared in order and letter for letter, including the trailing space after
    // "supported".
    EXPECT_EQ(debug,
              (std::vector<std::string>{"BLUETOOTH: Detect Beacons", "BLUETOOTH: Beacons supported ",
                                        "BLUETOOTH: BeaconRangeChangedEvent Registered",
                                        "BLUETOOTH: Bluetooth is not ready. Current state is: POWERED_OFF"}));
    EXPECT_TRUE(log.Contains("BLUETOOTH: BlueTooth  Supported on this device. State: POWERED_OFF"));
    EXPECT_TRUE(log.Contains("BLUETOOTH: EnableBluetooth"));
    EXPECT_EQ(fakes.BeaconRadio.EnableRequests(), 1);
    Frames(1);            // the state service reports the current state
    EXPECT_EQ(others, 0); // every earlier listener was removed
    EXPECT_TRUE(log.Contains("BLUETOOTH: stateChanged:POWERED_OFF"));
    // A report of off starts nothing; the flags wait for a state that counts as on.
    EXPECT_FALSE(facade.IsBluetoothInitialized);

    // This change alone starts the scan: DetectBeacons is not called again.
    fakes.BeaconRadio.SetState(BluetoothLowEnergyState::PoweredOn);
    Frames(1);
    EXPECT_EQ(debug.back(), "BLUETOOTH: CheckIfBluetoothReadyForBeaconDetection State:POWERED_ON");
    EXPECT_TRUE(facade.IsBluetoothInitialized);
    EXPECT_TRUE(facade.IsBluetoothEnabled);
    EXPECT_TRUE(fakes.Beacons.IsRanging());
    EXPECT_TRUE(log.Contains("BLUETOOTH: Scanning for Beacons started"));

    // Off while scanning only clears the flag; on again only logs the odd line.
    fakes.BeaconRadio.SetState(BluetoothLowEnergyState::TurningOff);
    Frames(1);
    EXPECT_FALSE(facade.IsBluetoothEnabled);
    // Ranging is left running, so the enabled flag and the ranger can differ while the adapter is
    // off.
    EXPECT_TRUE(fakes.Beacons.IsRanging());
    // This state also leads to an attempt to scan, as PoweredOn does.
    fakes.BeaconRadio.SetState(BluetoothLowEnergyState::IBeaconOnly);
    Frames(1);
    EXPECT_TRUE(log.Contains("BLUETOOTH: Tried to scan for Beacons but IsBluetoothInialized=false"));
}

// The second call takes the first one's handlers off before adding its own. With two handlers, a
// reading would go through the rule twice.
TEST_F(HardwareFixture, DetectingTwiceLeavesOneSubscriptionOfEach) {
    fakes.BeaconRadio.SetState(BluetoothLowEnergyState::PoweredOn);
    facade.DetectBeacons();
    facade.DetectBeacons();
    EXPECT_EQ(fakes.Beacons.OnRangingPeriod.ListenerCount(), 1u);
    EXPECT_EQ(fakes.Beacons.OnStateChanged.ListenerCount(), 1u);
    EXPECT_EQ(facade.OnBlueToothStateChangeEvent.ListenerCount(), 1u);
    // Written by both calls, so the second really runs through. It says "not ready" although the
    // adapter is on because no frame has passed and the state has not yet been reported to the
    // facade.
    EXPECT_EQ(std::count(debug.begin(), debug.end(),
                         "BLUETOOTH: Bluetooth is not ready. Current state is: POWERED_ON"),
              2);
}

// Runs the whole path: settings to regions, radio to ranger, ranging event to facade, and the rule
// to the published list.
TEST_F(HardwareFixture, RangedBeaconsArriveThroughTheRuleOnce) {
    fakes.BeaconRadio.SetState(BluetoothLowEnergyState::PoweredOn);
    std::vector<CloudServiceBeaconItem> items(1);
    items[0].BeaconUUID = std::string(UuidA);
    facade.AddRequiredBeaconRegions(items);
    facade.DetectBeacons();
    IBeaconFrame frame;
    frame.Uuid = *ParseBeaconUuid(UuidA);
    frame.Major = 1;
    frame.Minor = 1001;
    frame.MeasuredPower = -59;
    // Signal and measured power are equal, which the distance formula turns into 1.0 m.
    fakes.BeaconRadio.PlaceBeacon(frame, -59); // one metre
    // 130 frames are about 2.17 s. The second period brings the same beacon again, and the rule
    // does not publish it a second time.
    Frames(130);                               // two ranging periods
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0], (std::vector<std::string>{"a1001"}));
    EXPECT_NEAR(facade.GetAllBeacons()[0].Accuracy, 1.0, 1e-9);
}

TEST_F(HardwareFixture, StoppingClearsTheFlagsAndStopsRanging) {
    fakes.BeaconRadio.SetState(BluetoothLowEnergyState::PoweredOn);
    facade.DetectBeacons();
    // The state report arrives in this frame and starts ranging; without it there would be nothing
    // to stop.
    Frames(1);
    ASSERT_TRUE(fakes.Beacons.IsRanging());
    facade.StopDetectingBeacons();
    EXPECT_FALSE(facade.IsBluetoothInitialized);
    EXPECT_FALSE(facade.IsBluetoothEnabled);
    EXPECT_FALSE(fakes.Beacons.IsRanging());
    EXPECT_EQ(debug.back(), "BLUETOOTH: Stop Detecting Beacons");
}

// The log line gets a prefix, while listeners receive the text as it was passed in.
TEST_F(HardwareFixture, DebugLinesGoToTheLogAndTheEvent) {
    facade.broadCastDebug("hello");
    EXPECT_TRUE(log.Contains("BLUETOOTH: Broadcasted message: hello"));
    EXPECT_EQ(debug, (std::vector<std::string>{"hello"}));
}

// QR camera ---------------------------------------------------------------------------------------

TEST_F(HardwareFixture, CameraSupportAsksForThePermissionAndAnswersTheCamerasCheck) {
    fakes.Permissions.Set(PermissionName::Camera, PermissionState::Ask);
    // The first call just sends the request and answers false, because the permission is not
    // granted yet. The caller has to ask again after the person has answered.
    EXPECT_FALSE(facade.CheckIfCameraSupported());
    EXPECT_EQ(fakes.Permissions.Requests(), (std::vector<std::string>{PermissionName::Camera}));
    Frames(1); // the person answers
    EXPECT_TRUE(facade.CheckIfCameraSupported());
    // Once the permission is granted, the second check does not request it again.
    EXPECT_EQ(fakes.Permissions.Requests().size(), 1u);
}

// Follows one container through three stages: a first camera view, a second one in its place, and
// none.
TEST_F(HardwareFixture, TheCameraViewReadsCodesAndShowsFrames) {
    GameObject& container = runtime.CreateObject("CameraContainer");
    std::vector<std::string> read;
    facade.OnQRCodeReadEvent.Subscribe([&](const std::string& text) { read.push_back(text); });
    // Adds one view under the container, keeps its decoder in _qrController and starts the
    // preview.
    facade.InitQRCamera(CameraViewTemplate::Default(), container);
    ASSERT_EQ(container.ChildCount(), 1u);
    ASSERT_TRUE(facade._qrController);
    EXPECT_EQ(fakes.Camera.PreviewsRunning(), 1);

    auto picture = std::make_shared<Picture>(4, 2);
    fakes.Camera.ShowPicture(picture);
    fakes.Camera.ShowCode("https://museum.example/p#1-1001");
    Frames(1);
    EXPECT_EQ(read, (std::vector<std::string>{"https://museum.example/p#1-1001"}));
    // Looked up by name at whatever depth, so the default template must keep a child called
    // "Preview" with an Image on it.
    Image* surface = container.FindDeep("Preview")->GetComponent<Image>();
    // Compares pointers: the surface shows the same picture object the camera handed over.
    EXPECT_EQ(surface->GetSprite(), picture);

    // Again in the same container: the old decoder stops, its view goes, one preview runs.
    facade.InitQRCamera(CameraViewTemplate::Default(), container);
    // The counts hold after a frame, once the old view has been removed. Two previews here would
    // mean that the first decoder was still running.
    Frames(1);
    EXPECT_EQ(container.ChildCount(), 1u);
    EXPECT_EQ(fakes.Camera.PreviewsRunning(), 1);
    fakes.Camera.ShowCode("second");
    Frames(1);
    // "second" appears once, so the replaced decoder no longer reads codes.
    EXPECT_EQ(read, (std::vector<std::string>{"https://museum.example/p#1-1001", "second"}));

    facade.DeactivateQRCamera(container);
    Frames(1);
    EXPECT_EQ(container.ChildCount(), 0u);
    EXPECT_EQ(fakes.Camera.PreviewsRunning(), 0);
    EXPECT_FALSE(facade._qrController);
    fakes.Camera.ShowCode("after");
    Frames(1);
    // The code shown after deactivation was not read.
    EXPECT_EQ(read.size(), 2u);
}

// The container may hold children that have nothing to do with a camera; they are removed as well,
// and the missing decoder is no error.
TEST_F(HardwareFixture, DeactivatingAContainerWithoutADecoderOnlyEmptiesIt) {
    GameObject& container = runtime.CreateObject("Plain");
    container.CreateChild("Something");
    facade.DeactivateQRCamera(container);
    Frames(1);
    EXPECT_EQ(container.ChildCount(), 0u);
}

// Made by the application manager ----------------------------------------------------------------

TEST(HardwareCreation, OneFacadeAtATimeWithTheReleaseGatesAndAnalytics) {
    // Uses its own runtime and not the fixture, because here the manager must create the facade
    // itself.
    Runtime runtime;
    FakeServices& fakes = FakeServices::Install(runtime);
    // Each feature names a release stage: "Official" opens the Bluetooth tools, while with
    // "Retired" the camera tools stay closed.
    fakes.Store.Set("Features", R"({"AllowBluetoothTools":"Official","allowcameratools":"Retired"})");
    auto& manager = Testing::CreateTestManager(runtime);
    fakes.BeaconRadio.SetState(BluetoothLowEnergyState::PoweredOn);

    manager.InitHardwareAccess();
    // A shared static slot that refers to the current facade.
    HardwareAccess* first = ApplicationManagerScript::HardwareAccess.Get();
    ASSERT_TRUE(first);
    // The facade is a component on the manager's own object, not on an object of its own.
    EXPECT_EQ(&first->Owner(), &manager.Owner());
    EXPECT_TRUE(first->AllowBluetoothTools);
    EXPECT_FALSE(first->AllowCameraTools);
    int detections = 0;
    // Listens to the first facade alone, so a count above zero would mean that it still receives
    // readings after being replaced.
    first->OnBeaconDetectedEvent.Subscribe([&](const std::vector<BeaconItem>&) { ++detections; });
    first->DetectBeacons();
    runtime.Step(1.0 / 60);
    ASSERT_TRUE(first->IsBluetoothInitialized);
    // The manager forwards the facade's debug lines to analytics under this prefix.
    EXPECT_NE(std::find(fakes.Analytics.Events.begin(), fakes.Analytics.Events.end(),
                        "custom: Hardware Debug Event: BLUETOOTH: Detect Beacons"),
              fakes.Analytics.Events.end());

    // A second one: the first stops ranging, lets go of the devices and goes.
    manager.InitHardwareAccess();
    HardwareAccess* second = ApplicationManagerScript::HardwareAccess.Get();
    ASSERT_NE(second, first);
    // Checked before the next frame: the old facade is stopped and unsubscribed within
    // InitHardwareAccess itself and does not wait for its removal.
    EXPECT_FALSE(fakes.Beacons.IsRanging());
    EXPECT_EQ(fakes.Beacons.OnRangingPeriod.ListenerCount(), 0u);
    runtime.Step(1.0 / 60);
    // The total equals the components of other types plus one, so exactly one facade is left,
    // whatever else the object carries.
    EXPECT_EQ(manager.Owner().Components().size(),
              size_t(std::count_if(manager.Owner().Components().begin(), manager.Owner().Components().end(),
                                   [](const auto& c) { return !dynamic_cast<HardwareAccess*>(c.get()); })) +
                  1);
    // Replacing the facade does not carry detection over; the new one has to subscribe for itself.
    second->DetectBeacons();
    runtime.Step(1.0 / 60);
    second->OnBeaconRangeChanged({Ranged(UuidA, 1, 1)});
    // Raised on the ranger's own event, so a handler left behind by the first facade would be
    // reached too.
    fakes.Beacons.OnRangingPeriod.Raise({Ranged(UuidB, 2, 0.1)});
    EXPECT_EQ(detections, 0); // the first facade hears nothing any more
}

} // namespace
