/*
 * Drives a BeaconRanger with a simulated radio and a clock that the test advances by hand, so that
 * seconds of ranging pass at once. The fixture places beacons on the radio, Run polls the ranger
 * frame by frame, and the lists the ranger delivers are collected in periods for the checks.
 * Nothing arrives until StartRanging is called. The distance formula and the choice between
 * several radios are tested without the fixture.
 */
#include "platform/fakes/SimulatedBeaconRadio.h"
#include "platform/services/BeaconRanger.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Zorva;

namespace {

const char* Uuid = "3d1f6a2e-8b4c-4f0e-9a7d-51c2e8b6f094";

// The UUID must parse, as the result is dereferenced unchecked. Power is the signal expected at
// one metre, so with the default a beacon heard at -59 is 1.0 m away.
IBeaconFrame Frame(const char* uuid, uint16_t major, uint16_t minor, int8_t power = -59) {
    IBeaconFrame frame;
    frame.Uuid = *ParseBeaconUuid(uuid);
    frame.Major = major;
    frame.Minor = minor;
    frame.MeasuredPower = power;
    return frame;
}

// The radio is declared before the ranger that uses it, so it is destroyed after it.
struct RangerFixture : ::testing::Test {
    SimulatedBeaconRadio radio;
    BeaconRanger ranger;
    // One entry for each delivered period, empty ones included.
    std::vector<std::vector<RangedBeacon>> periods;
    // Seconds; carries on from one Run to the next, so the clock does not jump back within a test.
    double now = 0;

    RangerFixture() {
        ranger.AddRadio(radio);
        ranger.OnRangingPeriod.Subscribe(
            [this](const std::vector<RangedBeacon>& p) { periods.push_back(p); });
        // Major 0 and minor 0 leave the region open to the whole UUID.
        ranger.SetRegions({{"r0", Uuid, 0, 0}});
        // Needed for the tests that expect beacons: a radio that is off hears nothing.
        radio.SetState(BluetoothLowEnergyState::PoweredOn);
    }
    // Polls at 60 frames a second. The tolerance absorbs the rounding error of adding 1/60 again
    // and again, which could otherwise cost one frame too many: Run(3) is meant to be 180 polls.
    void Run(double seconds) {
        for (double end = now + seconds; now < end - 1e-9;) {
            now += 1.0 / 60;
            ranger.Poll(now);
        }
    }
};

// Arguments are the signal, the power at one metre and the path exponent; the distance is
// 10^((power - signal) / (10 * exponent)). For -79 against -59 that is 10^(20/20) = 10 m, for -65
// it is 10^(6/20), about 2 m.
TEST(BeaconDistance, FollowsTheLogDistanceModel) {
    EXPECT_DOUBLE_EQ(BeaconRanger::EstimateDistance(-59, -59, 2), 1.0);
    EXPECT_NEAR(BeaconRanger::EstimateDistance(-79, -59, 2), 10.0, 1e-9);
    EXPECT_NEAR(BeaconRanger::EstimateDistance(-65, -59, 2), std::pow(10, 0.3), 1e-9);
    EXPECT_LT(BeaconRanger::EstimateDistance(-50, -59, 2), 1.0);
}

TEST_F(RangerFixture, DeliversOnePeriodASecondWithTheBeaconsOfTheRegions) {
    radio.PlaceBeacon(Frame(Uuid, 1, 1001), -59);
    // Stronger than the wanted beacon, so leaving it out must come from the region and not from
    // the signal.
    radio.PlaceBeacon(Frame("e2c56db5-dffb-48d2-b060-d0f5a71096e0", 1, 7), -40); // not ranged
    Run(3);
    EXPECT_TRUE(periods.empty()); // not ranging yet
    ranger.StartRanging();
    EXPECT_TRUE(radio.IsDiscovering());
    // The extra 0.2 s puts the end clearly past the third period and well short of the fourth.
    Run(3.2);
    ASSERT_EQ(periods.size(), 3u);
    ASSERT_EQ(periods[0].size(), 1u);
    EXPECT_EQ(periods[0][0].Uuid, Uuid);
    EXPECT_EQ(periods[0][0].Major, 1);
    EXPECT_EQ(periods[0][0].Minor, 1001);
    EXPECT_NEAR(periods[0][0].Accuracy, 1.0, 1e-9);
    ranger.StopRanging();
    EXPECT_FALSE(radio.IsDiscovering());
    Run(2);
    EXPECT_EQ(periods.size(), 3u);
}

TEST_F(RangerFixture, SmoothsTheSignalOverTheLastSeconds) {
    ranger.StartRanging();
    radio.PlaceBeacon(Frame(Uuid, 1, 1), -59);
    Run(3);
    // Placing a beacon with the same identity again replaces its signal.
    radio.PlaceBeacon(Frame(Uuid, 1, 1), -79); // a sudden step: the mean moves over five seconds
    Run(1.5);
    double afterOne = periods.back()[0].Accuracy;
    EXPECT_GT(afterOne, 1.0);
    EXPECT_LT(afterOne, 10.0);
    // Longer than the averaging window, so the readings at -59 have all dropped out and the
    // distance is that of -79 alone.
    Run(6);
    EXPECT_NEAR(periods.back()[0].Accuracy, 10.0, 1e-6);
}

TEST_F(RangerFixture, ABeaconGoneIsLeftOutOfTheNextPeriods) {
    ranger.StartRanging();
    radio.PlaceBeacon(Frame(Uuid, 1, 1), -59);
    radio.PlaceBeacon(Frame(Uuid, 1, 2), -65);
    Run(2);
    EXPECT_EQ(periods.back().size(), 2u);
    // The two seconds that follow are shorter than the averaging window, so older readings of a
    // removed beacon must not keep it in the list.
    radio.RemoveBeacon(*ParseBeaconUuid(Uuid), 1, 2);
    Run(2);
    EXPECT_EQ(periods.back().size(), 1u);
    radio.RemoveAllBeacons();
    Run(1.1);
    EXPECT_TRUE(periods.back().empty()); // an empty period still arrives
}

TEST_F(RangerFixture, RegionsNarrowByMajorAndMinor) {
    // Replaces the fixture's region, which would let major 1 through. Region "a" shows that letter
    // case does not matter and that minor 0 accepts minor 5; "b" matches nothing and does not
    // disturb "a".
    ranger.SetRegions({{"a", "3D1F6A2E-8B4C-4F0E-9A7D-51C2E8B6F094", 2, 0}, {"b", "not a uuid", 0, 0}});
    ranger.StartRanging();
    radio.PlaceBeacon(Frame(Uuid, 1, 1), -59);
    radio.PlaceBeacon(Frame(Uuid, 2, 5), -59);
    Run(2);
    ASSERT_EQ(periods.back().size(), 1u);
    EXPECT_EQ(periods.back()[0].Major, 2);
}

TEST_F(RangerFixture, ReportsTheStateOnceWatchedAndEveryChange) {
    std::vector<BluetoothLowEnergyState> states;
    ranger.OnStateChanged.Subscribe([&](BluetoothLowEnergyState s) { states.push_back(s); });
    // The radio is already on, yet nothing is reported before InitialiseStateService; after it,
    // the current state comes first.
    Run(0.1);
    EXPECT_TRUE(states.empty());
    ranger.InitialiseStateService();
    // Polling between the two states lets the first be reported before the radio changes again.
    Run(0.1);
    radio.SetState(BluetoothLowEnergyState::PoweredOff);
    Run(0.1);
    EXPECT_EQ(states, (std::vector{BluetoothLowEnergyState::PoweredOn, BluetoothLowEnergyState::PoweredOff}));
    // Off: nothing is heard.
    ranger.StartRanging();
    radio.PlaceBeacon(Frame(Uuid, 1, 1), -59);
    Run(2);
    EXPECT_TRUE(periods.back().empty());
}

// A radio whose state is still unknown is passed over, even if it was added first. Once it has a
// state, the order of adding decides.
TEST(BeaconRangerRadios, TheFirstRadioWithAStateAnswers) {
    SimulatedBeaconRadio simulated;
    SimulatedBeaconRadio real;
    real.SetState(BluetoothLowEnergyState::Unsupported);
    BeaconRanger ranger;
    EXPECT_EQ(ranger.State(), BluetoothLowEnergyState::Unknown);
    ranger.AddRadio(simulated);
    ranger.AddRadio(real);
    EXPECT_EQ(ranger.State(), BluetoothLowEnergyState::Unsupported);
    simulated.SetState(BluetoothLowEnergyState::PoweredOn);
    EXPECT_EQ(ranger.State(), BluetoothLowEnergyState::PoweredOn);
    // Goes to both radios, not just to the one that answers for the state.
    ranger.RequestEnable();
    EXPECT_EQ(simulated.EnableRequests(), 1);
    EXPECT_EQ(real.EnableRequests(), 1);
}

} // namespace
