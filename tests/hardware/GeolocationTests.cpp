/*
 * Checks how the visitor's position and the network state turn into a banner message. The message
 * table is tested on a static function first, then the parsing of "lat,lon" corners. The fixture
 * joins the parts: building outlines come as JSON from the key-value store, the fake location
 * service gives the position, and a network event on the manager makes the message script ask for
 * both and raise the result. Outlines are set through Buildings, and Make must run before the
 * tools are used.
 */
#include "core/ApplicationManagerScript.h"
#include "hardware/GeolocationToolsScript.h"
#include "hardware/NetworkMessageScript.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/fakes/FakeServices.h"
#include "tests/support/TestManager.h"

#include <clocale>
#include <gtest/gtest.h>

using namespace Zorva;

namespace {

// The network message ------------------------------------------------------------------------------

struct MessageCase {
    const char* Name;
    bool Connected;
    // By the rows of the table, 1 is the carrier's network and 2 the local one; 0 goes with no
    // connection.
    int Status;
    bool Within;
    bool Raised;
    // A raised message with no terms is different from no message: it clears the banner.
    std::vector<std::string> Terms;
    bool Closeable;
};

void PrintTo(const MessageCase& c, std::ostream* out) {
    *out << c.Name;
}

class NetworkMessage : public ::testing::TestWithParam<MessageCase> {};

// The three inputs go straight to the static builder, so no runtime is needed.
TEST_P(NetworkMessage, ByConnectionAndBuilding) {
    const MessageCase& c = GetParam();
    auto message = NetworkMessageScript::BuildNetworkMessage(c.Connected, c.Status, c.Within);
    // After this line a missing message was expected, and returning early is a pass.
    ASSERT_EQ(message.has_value(), c.Raised);
    if (!message)
        return;
    EXPECT_EQ(message->TranslationTerms, c.Terms);
    EXPECT_EQ(message->IsCloseable, c.Closeable);
    EXPECT_TRUE(message->Message.empty());
}

const std::string Offline = "NetworkManager Offline";
const std::string UseLocal = "NetworkManager UseLocalNetworkMessage";

// The connection is looked at before the kind, so status 2 without a connection still reads as
// offline. Being inside adds the hint to use the local network, and of these messages just the
// carrier one can be closed.
INSTANTIATE_TEST_SUITE_P(
    Table, NetworkMessage,
    ::testing::Values(MessageCase{"offline outside", false, 0, false, true, {Offline}, false},
                      MessageCase{"offline inside", false, 0, true, true, {Offline, UseLocal}, false},
                      MessageCase{"carrier inside", true, 1, true, true, {UseLocal}, true},
                      // nothing raised: a banner shown before stays as it was
                      MessageCase{"carrier outside", true, 1, false, false, {}, false},
                      MessageCase{"local network inside clears", true, 2, true, true, {}, false},
                      MessageCase{"local network outside clears", true, 2, false, true, {}, false},
                      MessageCase{
                          "not connected whatever the kind", false, 2, false, true, {Offline}, false}));

// Corners ------------------------------------------------------------------------------------------

TEST(GeolocationCorners, ParseWithInvariantRules) {
    // Latitude comes first, longitude second.
    auto corner = GeolocationToolsScript::ConvertStringListToFloats("44.97721,-93.26501");
    ASSERT_TRUE(corner);
    EXPECT_FLOAT_EQ(corner->Lat, 44.97721f);
    EXPECT_FLOAT_EQ(corner->Lon, -93.26501f);
    // A comma-decimal culture changes nothing.
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because the string setlocale returns may be overwritten by the next call, which comes
    // right below.
    std::string saved = before ? before : "C";
    // setlocale gives null and changes nothing where this locale is not installed; the check is
    // then skipped.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_FLOAT_EQ(GeolocationToolsScript::ConvertStringListToFloats("47.61, 8.5")->Lat, 47.61f);
        // The locale belongs to the whole process, so leaving it changed would reach the tests
        // that run later.
        std::setlocale(LC_NUMERIC, saved.c_str());
    }
    // Spaces around a part and a leading plus sign are accepted.
    EXPECT_FLOAT_EQ(GeolocationToolsScript::ConvertStringListToFloats(" +1.5 , 2 ")->Lat, 1.5f);
    // A part that is no number is 0; a third piece is ignored; no comma, no corner.
    auto odd = GeolocationToolsScript::ConvertStringListToFloats("north,12.5,99");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->Lat, 0);
    EXPECT_FLOAT_EQ(odd->Lon, 12.5f);
    // An empty part after the comma counts as no number, so there is still a corner.
    EXPECT_EQ(GeolocationToolsScript::ConvertStringListToFloats("1.5,")->Lon, 0);
    EXPECT_FALSE(GeolocationToolsScript::ConvertStringListToFloats("44.9 -93.2"));
}

// Inside the buildings -----------------------------------------------------------------------------

struct GeolocationFixture : ::testing::Test {
    LogCapture log;
    Runtime runtime;
    FakeServices& fakes = FakeServices::Install(runtime);
    ApplicationManagerScript& manager = Testing::CreateTestManager(runtime);
    // Null until Make has run.
    GeolocationToolsScript* tools = nullptr;

    void Buildings(const std::string& json) { fakes.Store.Set("HomeBuildingGeolocationList", json); }
    // Both scripts sit on one object. Without the first step they have not started, and the
    // location service is not running.
    void Make() {
        auto& object = runtime.CreateObject("GeolocationTools");
        tools = &object.AddComponent<GeolocationToolsScript>();
        object.AddComponent<NetworkMessageScript>();
        runtime.Step(1.0 / 60); // starts: the location service runs
    }
};

// A square from 10 to 20 in both directions, its corners listed in order around the edge.
const char* Museum = R"([{"LocationName":"Museum","Geolocations":["10,10","10,20","20,20","20,10"]}])";

TEST_F(GeolocationFixture, AnswersWhetherThePositionIsInsideABuilding) {
    Buildings(Museum);
    Make();
    EXPECT_EQ(fakes.Location.Status(), LocationServiceStatus::Running);
    EXPECT_FALSE(tools->IsLocatedWithinHomeBuildings()); // no position yet
    fakes.Location.SetPosition(15, 15);
    EXPECT_TRUE(tools->IsLocatedWithinHomeBuildings());
    fakes.Location.SetPosition(25, 15);
    EXPECT_FALSE(tools->IsLocatedWithinHomeBuildings());
    // Back inside first, so the false below can come only from the service being off.
    fakes.Location.SetPosition(15, 15);
    fakes.Location.ServiceEnabled = false; // not running: false
    EXPECT_FALSE(tools->IsLocatedWithinHomeBuildings());
}

// The broken building loses its second corner, as "30 40" has no comma. It is then left out as a
// whole and not closed over the three corners that remain.
TEST_F(GeolocationFixture, UsesTheFirstFourCornersAndSkipsShortOutlines) {
    Buildings(R"([{"LocationName":"Shed","Geolocations":["0,0","0,5","5,5"]},
                 {"LocationName":"Hall","Geolocations":["10,10","10,20","20,20","20,10","0,0"]},
                 {"LocationName":"Broken","Geolocations":["30,30","30 40","40,40","40,30"]}])");
    Make();
    fakes.Location.SetPosition(1, 4); // inside the triangle of the shed, which is skipped
    EXPECT_FALSE(tools->IsLocatedWithinHomeBuildings());
    EXPECT_TRUE(log.Contains("Home building Shed has fewer than four corners: skipped"));
    fakes.Location.SetPosition(5, 5); // inside the hall's fifth corner's reach: ignored
    EXPECT_FALSE(tools->IsLocatedWithinHomeBuildings());
    // Shows that a skipped building does not end the search: the hall comes after the shed.
    fakes.Location.SetPosition(15, 12);
    EXPECT_TRUE(tools->IsLocatedWithinHomeBuildings());
    fakes.Location.SetPosition(35, 35); // a corner without a comma: that building is skipped
    EXPECT_FALSE(tools->IsLocatedWithinHomeBuildings());
}

TEST_F(GeolocationFixture, ReadsThePreferenceOnlyWhileTheListIsEmpty) {
    // Made without a stored list, so the first question finds nothing and the list stays empty.
    // The next question reads the store again and keeps the museum; from then on the store is not
    // consulted.
    Make();
    fakes.Location.SetPosition(15, 15);
    EXPECT_FALSE(tools->IsLocatedWithinHomeBuildings()); // nothing configured
    Buildings(Museum);
    EXPECT_TRUE(tools->IsLocatedWithinHomeBuildings());
    Buildings(R"([{"LocationName":"Elsewhere","Geolocations":["50,50","50,60","60,60","60,50"]}])");
    EXPECT_TRUE(tools->IsLocatedWithinHomeBuildings()); // kept for the run
}

// Three network events in turn: carrier inside raises the hint, carrier outside raises nothing,
// and a lost connection raises the offline message although the position is outside.
TEST_F(GeolocationFixture, TheBannerMessageFollowsTheNetworkAndTheBuilding) {
    Buildings(Museum);
    Make();
    std::vector<SystemWideMessageEntity> raised;
    manager.OnSystemWideMessageEvent.Subscribe(
        [&](const SystemWideMessageEntity& message) { raised.push_back(message); });
    fakes.Location.SetPosition(15, 15);
    manager.OnNetworkStatusChangeEvent.Raise(true, 1);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].TranslationTerms, (std::vector<std::string>{UseLocal}));
    EXPECT_TRUE(raised[0].IsCloseable);
    EXPECT_TRUE(ApplicationManagerScript::NetworkIsOnline);
    // Outside the museum, whose latitude ends at 20.
    fakes.Location.SetPosition(40, 15);
    manager.OnNetworkStatusChangeEvent.Raise(true, 1);
    // No message was raised, not even an empty one, so a banner already shown stays.
    EXPECT_EQ(raised.size(), 1u);
    manager.OnNetworkStatusChangeEvent.Raise(false, 0);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[1].TranslationTerms, (std::vector<std::string>{Offline}));
}

} // namespace
