/*
 * Checks the rule that decides when another beacon takes over as the closest, from its arithmetic
 * up. BeaconAccuracy turns a double into a decimal and rounds it half to even; Decide compares the
 * previous beacon in whole metres with the candidate in two decimals; Rank orders the latest
 * readings from a series of snapshots. Accuracies are compared as text where the number of
 * decimals matters. The tables call the functions directly, without radio or runtime.
 */
#include "hardware/BeaconAccuracy.h"
#include "hardware/ClosestBeaconRule.h"

#include <gtest/gtest.h>

using namespace quav::hardware::mobile;
using Zorva::RangedBeacon;

namespace {

// Rounding ----------------------------------------------------------------------------------------

struct RoundingCase {
    double Value;
    int Decimals;
    // Text, not a number, so that the decimals count as well: "1.00" and "1" would be different
    // results.
    const char* Expected;
};

void PrintTo(const RoundingCase& c, std::ostream* out) {
    *out << c.Value << " to " << c.Decimals;
}

class AccuracyRounding : public ::testing::TestWithParam<RoundingCase> {};

// The value first becomes a decimal of fifteen significant digits and is rounded after that.
// Rounding the double itself would go by its binary neighbour: 2.675 is stored slightly low and
// would give 2.67.
TEST_P(AccuracyRounding, RoundsTheDecimalHalfToEven) {
    const RoundingCase& c = GetParam();
    auto value = BeaconAccuracy::FromDouble(c.Value);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Rounded(c.Decimals).ToString(), c.Expected);
}

// Rounding shortens but does not pad: 3.0 has no decimals and stays "3", while 1.995 is cut to two
// and keeps them as "2.00". The sum 0.1 + 0.2 is 0.30000000000000004 as a double, 0.3 in fifteen
// digits, and so prints one decimal.
INSTANTIATE_TEST_SUITE_P(
    WholeMetresAndTwoDecimals, AccuracyRounding,
    ::testing::Values(
        // whole metres: halves go to the even neighbour
        RoundingCase{2.4, 0, "2"}, RoundingCase{2.5, 0, "2"}, RoundingCase{3.5, 0, "4"},
        RoundingCase{0.5, 0, "0"}, RoundingCase{1.5, 0, "2"}, RoundingCase{0.4, 0, "0"},
        RoundingCase{2.6, 0, "3"}, RoundingCase{3.2, 0, "3"},
        // 2.5000000000000004 is 2.5 in fifteen digits: down to 2, where the double would round up
        RoundingCase{2.5000000000000004, 0, "2"},
        // two decimals: fewer digits stay as they are
        RoundingCase{1.7, 2, "1.7"}, RoundingCase{3.0, 2, "3"}, RoundingCase{123.456, 2, "123.46"},
        // the double below 1.005 is 1.005 as a decimal, and its half goes to the even 1.00
        RoundingCase{1.005, 2, "1.00"}, RoundingCase{1.015, 2, "1.02"}, RoundingCase{1.025, 2, "1.02"},
        // 2.675 lies just below in binary; as a decimal it rounds up to the even 2.68
        RoundingCase{2.675, 2, "2.68"}, RoundingCase{0.125, 2, "0.12"}, RoundingCase{0.135, 2, "0.14"},
        RoundingCase{1.995, 2, "2.00"}, RoundingCase{0.1 + 0.2, 2, "0.3"}, RoundingCase{1e-20, 2, "0.00"},
        RoundingCase{-2.5, 0, "-2"}, RoundingCase{0.0, 2, "0"}));

TEST(AccuracyRounding, ComparesAsNumbers) {
    auto whole = *BeaconAccuracy::FromDouble(2.0);
    // 200 with two decimals is 2.00, equal to the 2 above although the stored digits and scale
    // differ.
    auto decimals = BeaconAccuracy::FromParts(200, 2);
    EXPECT_TRUE(whole == decimals);
    EXPECT_FALSE(whole > decimals);
    EXPECT_TRUE(*BeaconAccuracy::FromDouble(2.0) > *BeaconAccuracy::FromDouble(1.99));
    // Scales may lie far apart: bringing -1 to 28 decimals takes a factor of 10^28, more than 64
    // bits hold.
    EXPECT_TRUE(BeaconAccuracy::FromParts(-1, 0) < BeaconAccuracy::FromParts(1, 28));
}

// Finite values have a limit too: 1e12 gives no accuracy, like NaN and infinity, so callers must
// check the optional.
TEST(AccuracyRounding, RefusesWhatIsNotANumber) {
    EXPECT_FALSE(BeaconAccuracy::FromDouble(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(BeaconAccuracy::FromDouble(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(BeaconAccuracy::FromDouble(1e12));
}

// The decision ------------------------------------------------------------------------------------

RangedBeacon Beacon(const std::string& uuid, int major, int minor, double accuracy) {
    RangedBeacon b;
    b.Uuid = uuid;
    b.Major = major;
    b.Minor = minor;
    b.Accuracy = accuracy;
    return b;
}

// A beacon without a value stands for none and reaches Decide as a null pointer. An empty text
// means that the verdict carries no rounded accuracy for that side.
struct DecisionCase {
    const char* Name;
    std::optional<RangedBeacon> Previous;
    std::optional<RangedBeacon> Candidate;
    bool IsNew;
    const char* PreviousText;
    const char* CandidateText;
};

void PrintTo(const DecisionCase& c, std::ostream* out) {
    *out << c.Name;
}

class ClosestBeaconDecision : public ::testing::TestWithParam<DecisionCase> {};

// The rounded values are checked beside the answer, because they show why a row was decided as it
// was.
TEST_P(ClosestBeaconDecision, Decides) {
    const DecisionCase& c = GetParam();
    // The pointers refer to the optionals inside the parameter, which live through the call.
    auto verdict =
        ClosestBeaconRule::Decide(c.Previous ? &*c.Previous : nullptr, c.Candidate ? &*c.Candidate : nullptr);
    EXPECT_EQ(verdict.IsNew, c.IsNew);
    EXPECT_EQ(verdict.PreviousRounded ? verdict.PreviousRounded->ToString() : "", c.PreviousText);
    EXPECT_EQ(verdict.CandidateRounded ? verdict.CandidateRounded->ToString() : "", c.CandidateText);
}

// The two differ in UUID, so equal major and minor numbers still mean two beacons.
const std::string A = "aaaaaaaa-0000-0000-0000-000000000001";
const std::string B = "bbbbbbbb-0000-0000-0000-000000000002";

INSTANTIATE_TEST_SUITE_P(
    Table, ClosestBeaconDecision,
    ::testing::Values(
        DecisionCase{"no candidate", Beacon(A, 1, 1, 2), std::nullopt, false, "2", ""},
        DecisionCase{"nothing before", std::nullopt, Beacon(A, 1, 1, 7.25), true, "", "7.25"},
        DecisionCase{"2.4 is 2, above 1.70", Beacon(A, 1, 1, 2.4), Beacon(B, 1, 1, 1.7), true, "2", "1.7"},
        DecisionCase{"0.4 is 0: nothing replaces it", Beacon(A, 1, 1, 0.4), Beacon(B, 1, 1, 0.001), false,
                     "0", "0.00"},
        DecisionCase{"3.2 is 3, not above 3.00", Beacon(A, 1, 1, 3.2), Beacon(B, 1, 1, 3.0), false, "3", "3"},
        DecisionCase{"2.999 rounds to 3.00", Beacon(A, 1, 1, 3.2), Beacon(B, 1, 1, 2.999), false, "3",
                     "3.00"},
        DecisionCase{"2.994 rounds to 2.99", Beacon(A, 1, 1, 3.2), Beacon(B, 1, 1, 2.994), true, "3", "2.99"},
        DecisionCase{"2.5 is 2, a tie with 2.0", Beacon(A, 1, 1, 2.5), Beacon(B, 1, 1, 2.0), false, "2", "2"},
        DecisionCase{"3.5 is 4, above 3.9", Beacon(A, 1, 1, 3.5), Beacon(B, 1, 1, 3.9), true, "4", "3.9"},
        DecisionCase{"2.5000000000000004 is 2 too", Beacon(A, 1, 1, 2.5000000000000004), Beacon(B, 1, 1, 2.0),
                     false, "2", "2"},
        DecisionCase{"the same beacon closer", Beacon(A, 1, 1, 5), Beacon(A, 1, 1, 1), false, "5", "1"},
        DecisionCase{"UUID in other case is the same",
                     Beacon("AAAAAAAA-0000-0000-0000-000000000001", 1, 1, 5), Beacon(A, 1, 1, 1), false, "5",
                     "1"},
        DecisionCase{"another minor is another beacon", Beacon(A, 1, 1, 5), Beacon(A, 1, 2, 1), true, "5",
                     "1"},
        DecisionCase{"another major is another beacon", Beacon(A, 1, 1, 5), Beacon(A, 2, 1, 1), true, "5",
                     "1"},
        DecisionCase{"an accuracy that is no number", Beacon(A, 1, 1, 5),
                     Beacon(B, 1, 1, std::numeric_limits<double>::quiet_NaN()), false, "5", ""}));

// The ranking -------------------------------------------------------------------------------------

std::vector<std::string> Keys(const std::vector<RangedBeacon>& ranking) {
    // std::to_string writes six decimals, so the first four characters of 1.000000 are "1.00";
    // this suits accuracies below ten. The major number is left out of the text.
    std::vector<std::string> keys;
    for (const auto& b : ranking)
        keys.push_back(b.Uuid + "/" + std::to_string(b.Minor) + "@" +
                       std::to_string(b.Accuracy).substr(0, 4));
    return keys;
}

// Snapshots run from oldest to newest, and a later reading replaces an earlier one even if it is
// farther: b goes from 2 to 5 and drops behind c.
TEST(ClosestBeaconRanking, KeepsTheLatestReadingOfEachBeaconInAStableOrder) {
    std::deque<ClosestBeaconRule::Snapshot> snapshots{
        {Beacon("a", 1, 1, 3), Beacon("b", 1, 2, 2)},
        {Beacon("c", 1, 3, 2), Beacon("a", 1, 1, 1)},
        {Beacon("b", 1, 2, 5)},
    };
    // a's latest is 1, b's is 5; c ties with nobody. Equal accuracies keep first-appearance order.
    EXPECT_EQ(Keys(ClosestBeaconRule::Rank(snapshots)),
              (std::vector<std::string>{"a/1@1.00", "c/3@2.00", "b/2@5.00"}));

    // x is read again in the second snapshot but keeps its place before y, so a new reading does
    // not move a beacon to the back. The lower minor of y does not break the tie either.
    std::deque<ClosestBeaconRule::Snapshot> ties{{Beacon("x", 1, 9, 2), Beacon("y", 1, 8, 2)},
                                                 {Beacon("x", 1, 9, 2)}};
    EXPECT_EQ(Keys(ClosestBeaconRule::Rank(ties)), (std::vector<std::string>{"x/9@2.00", "y/8@2.00"}));
}

TEST(ClosestBeaconRanking, GroupsKeysExactly) {
    // Another letter case is another key here (the different-beacon test ignores case).
    std::deque<ClosestBeaconRule::Snapshot> snapshots{{Beacon("ab", 1, 1, 2)}, {Beacon("AB", 1, 1, 1)}};
    EXPECT_EQ(ClosestBeaconRule::Rank(snapshots).size(), 2u);
    // Snapshots of rangings that heard nothing are valid input and add nothing to the ranking.
    EXPECT_TRUE(ClosestBeaconRule::Rank({{}, {}}).empty());
}

} // namespace
