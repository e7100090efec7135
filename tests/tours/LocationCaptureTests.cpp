// Location capture after sign-in: a beacon ranged by the simulated radio, a QR text, a typed number
// and the test panel's beacons, each turned into a location id and the tour places found there; the
// hardware facade set up once per sign-in with one listener of each kind.
#include "core/ApplicationManagerScript.h"
#include "hardware/BeaconItem.h"
#include "hardware/HardwareAccess.h"
#include "mainview/TriggerFakeBeaconsScript.h"
#include "platform/engine/GameObject.h"
#include "platform/fakes/SimulatedBeaconRadio.h"
#include "platform/services/IBeaconFrame.h"
#include "platform/ui/Button.h"
#include "tests/tours/TourWorld.h"

using namespace Zorva;
using namespace Zorva::Testing;
using quav::hardware::mobile::BeaconItem;
using quav::hardware::mobile::HardwareAccess;

namespace {

constexpr const char* DemoUuid = "3d1f6a2e-8b4c-4f0e-9a7d-51c2e8b6f094";

struct TourFind {
    std::vector<FoundTourItems> Items;
    HardwareScanSource Source;
};

// What one find gave: "appId locationId".
std::vector<std::string> Places(const std::vector<FoundTourItems>& items) {
    std::vector<std::string> places;
    for (const FoundTourItems& item : items)
        places.push_back(std::to_string(item.AppId) + " " + item.TourItem.LocationId.Text());
    return places;
}

struct LocationCapture : TourTest {
    std::vector<TourFind> finds;

    void SetUp() override {
        TourTest::SetUp();
        if (HasFatalFailure())
            return;
        GatherTours();
        Controller().OnTourItemsFoundEvent.Subscribe(
            [this](const std::vector<FoundTourItems>& items, HardwareScanSource source) {
                finds.push_back({items, source});
            });
    }

    static IBeaconFrame Frame(uint16_t major, uint16_t minor) {
        IBeaconFrame frame;
        frame.Uuid = *ParseBeaconUuid(DemoUuid);
        frame.Major = major;
        frame.Minor = minor;
        frame.MeasuredPower = -59;
        return frame;
    }

    HardwareAccess& Facade() { return *MainViewManagerScript::_hwAccess.Get(); }
};

TEST_F(LocationCapture, ABeaconOfATourPlaceInRangeRaisesThePlacesFoundWithItsDistance) {
    world->Fakes.BeaconRadio.SetState(BluetoothLowEnergyState::PoweredOn);
    Controller().InitPhoneHardwareAccess();
    ASSERT_TRUE(Controller().IsBluetoothEnabled());
    // At the measured power: one metre away.
    world->Fakes.BeaconRadio.PlaceBeacon(Frame(1, 1001), -59);
    ASSERT_TRUE(RunUntil([&] { return !finds.empty(); }));
    ASSERT_EQ(finds.size(), 1u);
    EXPECT_EQ(finds[0].Source, HardwareScanSource::Beacon);
    // Mineral Hall is a place of two tours: one item each, in the cached order.
    EXPECT_EQ(Places(finds[0].Items), (std::vector<std::string>{"101 46-1-1001", "102 46-1-1001"}));
    ASSERT_TRUE(finds[0].Items[0].Distance.has_value());
    EXPECT_NEAR(*finds[0].Items[0].Distance, 1.0, 0.05);
    EXPECT_FALSE(finds[0].Items[0].BadgeFound);
    EXPECT_TRUE(log.Contains("Beacons Found!! Beacons: "));

    // A tour screen asking again gets the current ranking at once.
    finds.clear();
    Controller().TriggerBeaconCheck();
    ASSERT_EQ(finds.size(), 1u);
    EXPECT_EQ(finds[0].Items.size(), 2u);
}

TEST_F(LocationCapture, OneFacadeAndOneListenerWhateverRunsAgain) {
    world->Fakes.BeaconRadio.SetState(BluetoothLowEnergyState::PoweredOn);
    Controller().InitPhoneHardwareAccess();
    Ref<HardwareAccess> first = MainViewManagerScript::_hwAccess;
    // A second sign-in in the same run: the first facade is gone, the new one has one listener.
    Controller().InitPhoneHardwareAccess();
    world->Frames(2);
    EXPECT_EQ(first.Get(), nullptr);
    ASSERT_NE(MainViewManagerScript::_hwAccess.Get(), nullptr);
    std::vector<HardwareAccess*> facades;
    Manager().Owner().GetComponentsInChildren(facades, true);
    EXPECT_EQ(facades.size(), 1u);
    // Bluetooth going off and on again sets Bluetooth up again on the same facade.
    Controller().InitBluetoothHardwareAccess();
    Controller().InitBluetoothHardwareAccess();
    EXPECT_EQ(Facade().OnBeaconDetectedEvent.ListenerCount(), 1u);
    EXPECT_EQ(Facade().OnQRCodeReadEvent.ListenerCount(), 1u);
    // The manager's analytics listener made way for the controller's log line.
    EXPECT_EQ(Facade().OnHardwareDebugEvent.ListenerCount(), 1u);
    Facade().broadCastDebug("probe");
    EXPECT_TRUE(log.Contains("Hardware Debug Alert: probe"));

    Controller().SimulateBeaconDetection({BeaconItem{"x", 2.5, 1, 2001}});
    ASSERT_EQ(finds.size(), 1u);
    EXPECT_EQ(Places(finds[0].Items), (std::vector<std::string>{"101 46-1-2001"}));
    EXPECT_EQ(finds[0].Items[0].Distance, 2.5);
}

TEST_F(LocationCapture, WithoutAnAdapterBluetoothIsOffAndTheRestWorks) {
    world->Fakes.BeaconRadio.SetState(BluetoothLowEnergyState::Unsupported);
    Controller().InitPhoneHardwareAccess();
    EXPECT_FALSE(Controller().IsBluetoothEnabled());
    EXPECT_TRUE(log.Contains("Bluetooth is not enabled"));
    EXPECT_EQ(Facade().OnBeaconDetectedEvent.ListenerCount(), 0u);
    Controller().OnQRCodeRead("QVM Tour#1-5002");
    ASSERT_EQ(finds.size(), 1u);
    EXPECT_EQ(Places(finds[0].Items), (std::vector<std::string>{"103 46-1-5002"}));
}

TEST_F(LocationCapture, EveryBeaconOfADetectionRaisesTheGrowingList) {
    // Only the second beacon is at a tour place; a negative minor is not a place number.
    Controller().SimulateBeaconDetection(
        {BeaconItem{"a", 1, 9, 9}, BeaconItem{"b", 2, 1, 5001}, BeaconItem{"c", 3, 1, -5}});
    ASSERT_EQ(finds.size(), 3u);
    EXPECT_TRUE(finds[0].Items.empty());
    EXPECT_EQ(Places(finds[1].Items), (std::vector<std::string>{"103 46-1-5001"}));
    EXPECT_EQ(Places(finds[2].Items), (std::vector<std::string>{"103 46-1-5001"}));
    EXPECT_TRUE(log.Contains("Received locationId:1--5"));
    finds.clear();
    Controller().SimulateBeaconDetection({});
    EXPECT_TRUE(finds.empty());
}

TEST_F(LocationCapture, QrTextsAndTypedNumbersFindTheSamePlaceAsTheBeacon) {
    struct Case {
        std::string Text;
        std::vector<std::string> Found;
    };
    const std::vector<std::string> mineralHall{"101 46-1-1001", "102 46-1-1001"};
    const Case cases[] = {
        {"QVM Tour#1-1001", mineralHall},
        {"X#Y#1-1001", mineralHall},
        {"1-1001", mineralHall},
        // Not a number pair: looked up as it is.
        {"ABC", {}},
        {"A#", {}},
        // The pattern's end also matches before one final line feed: an id no place has.
        {"x#12-34\n", {}},
        // The whole text is the fallback id: a code holding a location id finds it.
        {"46-1-1001", mineralHall},
        {"46-1-1001#", {}},
    };
    for (const Case& c : cases) {
        finds.clear();
        Controller().OnQRCodeRead(c.Text);
        ASSERT_EQ(finds.size(), 1u) << c.Text;
        EXPECT_EQ(finds[0].Source, HardwareScanSource::QRCode);
        EXPECT_EQ(Places(finds[0].Items), c.Found) << c.Text;
        for (const FoundTourItems& item : finds[0].Items)
            EXPECT_EQ(item.Distance, 0.0);
    }
    finds.clear();
    Controller().OnQRCodeRead("");
    EXPECT_TRUE(finds.empty());

    // Typed: "1-" and the number.
    auto id = Controller().BuildLocationId("1-1001");
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(*id, "46-1-1001");
    EXPECT_EQ(Places(Controller().GetTourItemsByLocationId(*id, 0.0)), mineralHall);
    // Letter case does not matter in a lookup.
    EXPECT_EQ(Controller().GetTourItemsByLocationId("46-1-5002", 0.0).size(),
              Controller().GetTourItemsByLocationId("46-1-5002", std::nullopt).size());
}

TEST_F(LocationCapture, TheLocationIdRule) {
    struct Case {
        const char* Received;
        std::optional<std::string> Id;
    };
    const Case cases[] = {
        {"1-1001", "46-1-1001"},     {"0-007", "46-0-007"},     {"12-34\n", "46-12-34\n"},
        {"1-1001a", std::nullopt},   {"1-10 01", std::nullopt}, {" 1-1001", std::nullopt},
        {"1-", std::nullopt},        {"-1", std::nullopt},      {"1-2-3", std::nullopt},
        {"12-34\n\n", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Controller().BuildLocationId(c.Received), c.Id) << c.Received;
}

TEST_F(LocationCapture, TheTestPanelSendsItsThreeBeacons) {
    auto& root = world->runtime.CreateObject("PanelRoot");
    TriggerFakeBeaconsScript& panel = TriggerFakeBeaconsScript::Build(root);
    world->Frames(2);
    // Hidden at its first start.
    EXPECT_FALSE(panel.Owner().ActiveSelf());
    panel.Owner().SetActive(true);
    panel._triggerBeaconSelectionViewButton->OnClick.Raise();
    EXPECT_TRUE(panel._fakeBeaconSelectionView->ActiveSelf());
    panel._selectBeacon1Button->OnClick.Raise();
    EXPECT_FALSE(panel._fakeBeaconSelectionView->ActiveSelf());
    panel._selectBeacon2Button->OnClick.Raise();
    panel._selectBeacon3Button->OnClick.Raise();
    ASSERT_EQ(finds.size(), 3u);
    EXPECT_EQ(Places(finds[0].Items), (std::vector<std::string>{"101 46-1-1001", "102 46-1-1001"}));
    EXPECT_EQ(finds[0].Items[0].Distance, 3.0);
    EXPECT_EQ(Places(finds[1].Items), (std::vector<std::string>{"101 46-1-2001"}));
    EXPECT_EQ(Places(finds[2].Items), (std::vector<std::string>{"101 46-1-3001"}));
    EXPECT_TRUE(log.Contains("\"UUID\":\"3TEST1234\""));
}

TEST_F(LocationCapture, StoppingTheHardwareStopsRangingAndTheCamera) {
    world->Fakes.BeaconRadio.SetState(BluetoothLowEnergyState::PoweredOn);
    Controller().InitPhoneHardwareAccess();
    world->Frames(3);
    EXPECT_TRUE(Controller().IsCameraEnabled());
    Controller().DeactivateHardware();
    EXPECT_FALSE(Controller().IsCameraEnabled());
    world->Fakes.BeaconRadio.PlaceBeacon(Frame(1, 1001), -59);
    world->Frames(150);
    EXPECT_TRUE(finds.empty());
}

} // namespace
