#include "InputTestSupport.h"
#include "game/input/TouchInput.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace Kolvar;
using namespace Kolvar::Testing;
using Zorva::Vector2;

namespace {

constexpr Vector2 Start{540, 900};

std::string Compact(std::string letters) {
    std::erase(letters, '.');
    return letters;
}

class TouchFixture : public RuntimeFixture {
protected:
    // Puts a finger down at Start (frame 0), moves it through the offsets from Start (one frame
    // each), then, unless liftFrame is negative, rests until liftFrame and lifts it where it is.
    // One letter for every frame from the press on.
    std::string Gesture(const std::vector<Vector2>& path, int liftFrame) {
        std::string letters;
        device.PointerDown(0, Start);
        letters += Letter(Frame(touch));
        Vector2 at = Start;
        for (Vector2 offset : path) {
            at = Start + offset;
            device.PointerMove(0, at);
            letters += Letter(Frame(touch));
        }
        if (liftFrame < 0)
            return letters;
        while (int(letters.size()) < liftFrame)
            letters += Letter(Frame(touch));
        device.PointerUp(0, at);
        letters += Letter(Frame(touch));
        return letters;
    }

    TouchInput touch{runtime};
};

// Frames are 1/60 s: a lift at frame 12 ends a 0.2 s touch, 16 a 0.27 s one, 21 a 0.35 s one.
struct ClassifyCase {
    const char* Name;
    float Cell;
    std::vector<Vector2> Path;
    int LiftFrame;
    const char* Actions;
    friend void PrintTo(const ClassifyCase& c, std::ostream* os) { *os << c.Name; }
};

class TouchClassification : public TouchFixture, public ::testing::WithParamInterface<ClassifyCase> {};

TEST_P(TouchClassification, ShortTouchesRotateQuickDownSwipesDrop) {
    const ClassifyCase& c = GetParam();
    touch.blockSize = c.Cell;
    EXPECT_EQ(Compact(Gesture(c.Path, c.LiftFrame)), c.Actions);
}

INSTANTIATE_TEST_SUITE_P(
    TouchInput, TouchClassification,
    ::testing::Values(ClassifyCase{"TapInPlace", 30, {}, 12, "T"},
                      ClassifyCase{"Short10pxSideways", 30, {{10, 0}}, 12, "T"},
                      ClassifyCase{"Short10pxDown", 30, {{0, -10}}, 12, "T"},
                      ClassifyCase{"Short10pxBackWhereItStarted", 30, {{25, 0}, {0, 0}}, 12, "T"},
                      ClassifyCase{"Short40pxSideways", 30, {{40, 0}}, 12, "R"},
                      ClassifyCase{"Short40pxUp", 30, {{0, 40}}, 12, ""},
                      ClassifyCase{"Short40pxDownIsAFlick", 30, {{0, -40}}, 12, "DF"},
                      ClassifyCase{"Short40pxDownWithoutADownStep", 54, {{0, -40}}, 12, ""},
                      ClassifyCase{"TooLongForATap", 30, {{10, 0}}, 16, ""},
                      ClassifyCase{"StillAFlick", 30, {{0, -40}}, 16, "DF"},
                      ClassifyCase{"TooSlowForAFlick", 30, {{0, -40}}, 21, "D"},
                      ClassifyCase{"BeforeTheBoardIsLaidOut", 0, {{40, 0}, {0, -80}}, 12, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

struct SwipeCase {
    const char* Name;
    Vector2 Cells; // travel, in cells
    int Frames;    // frames it is spread over
    const char* Actions;
    friend void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.Name; }
};

class TouchSwipe : public TouchFixture, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(TouchSwipe, GivesOneStepPerCellAtMostOnePerFrame) {
    const SwipeCase& c = GetParam();
    touch.blockSize = 54;
    std::vector<Vector2> path;
    for (int i = 1; i <= c.Frames; ++i)
        path.push_back(c.Cells * (54.0f * float(i) / float(c.Frames)));
    // Lifted well after 0.3 s: no flick.
    EXPECT_EQ(Compact(Gesture(path, c.Frames + 20)), c.Actions);
}

INSTANTIATE_TEST_SUITE_P(TouchInput, TouchSwipe,
                         ::testing::Values(SwipeCase{"RightOverManyFrames", {3.5f, 0}, 35, "RRR"},
                                           SwipeCase{"RightWithinOneFrame", {3.5f, 0}, 1, "R"},
                                           SwipeCase{"RightInTwoFrames", {3.5f, 0}, 2, "RR"},
                                           SwipeCase{"LeftOverManyFrames", {-3.5f, 0}, 35, "LLL"},
                                           SwipeCase{"DownOverManyFrames", {0, -3.5f}, 35, "DDD"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The finger stays down; one letter a frame from the press on. Cells of 50.
struct StepCase {
    const char* Name;
    std::vector<Vector2> Path;
    const char* Letters;
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.Name; }
};

class TouchSteps : public TouchFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TouchSteps, EachStepCountsOnOneAxisFromWhereTheLastStepLeftTheFinger) {
    touch.blockSize = 50;
    EXPECT_EQ(Gesture(GetParam().Path, -1), GetParam().Letters);
}

INSTANTIATE_TEST_SUITE_P(
    TouchInput, TouchSteps,
    ::testing::Values(
        // The sideways step drops the 40 px already travelled down.
        StepCase{"SidewaysStepRestartsTheDownCount", {{0, -40}, {50, -40}, {50, -65}, {50, -92}}, "..R.D"},
        StepCase{"DownStepRestartsTheSidewaysCount", {{40, 0}, {40, -50}, {65, -50}, {92, -50}}, "..D.R"},
        StepCase{"DiagonalFrameGivesTheDownStep", {{60, -60}, {115, -60}}, ".DR"},
        // A jump of three cells gives one step; each later move turns one more cell into a step.
        StepCase{"LeftoverTravelFollowsLaterMoves", {{160, 0}, {161, 0}, {162, 0}, {163, 0}}, ".RRR."}),
    [](const auto& info) { return std::string(info.param.Name); });

class TouchInputTest : public TouchFixture {};

TEST_F(TouchInputTest, CancelledTouchGivesNothingUntilTheFingerIsLifted) {
    touch.blockSize = 50;
    device.PointerDown(0, Start);
    Frame(touch);
    touch.Cancel();
    device.PointerMove(0, Start + Vector2{60, 0});
    EXPECT_EQ(Frame(touch), std::nullopt);
    device.PointerMove(0, Start);
    EXPECT_EQ(Frame(touch), std::nullopt);
    device.PointerUp(0, Start); // short and in place: a tap, were it not cancelled
    EXPECT_EQ(Frame(touch), std::nullopt);

    // Put down again, it counts; a cancel with no finger on the screen changes nothing.
    touch.Cancel();
    EXPECT_EQ(Compact(Gesture({{60, 0}}, 30)), "R");
    EXPECT_EQ(Compact(Gesture({}, 5)), "T");
}

TEST_F(TouchInputTest, CancelInTheFrameTheFingerLiftsLeavesTheNextTouchAlone) {
    touch.blockSize = 50;
    device.PointerDown(0, Start);
    Frame(touch);
    device.PointerUp(0, Start);
    EXPECT_EQ(Frame(touch), PlayerAction::Rotate);
    touch.Cancel(); // as when the rotation's frame settles the piece
    device.PointerDown(0, Start);
    Frame(touch);
    device.PointerMove(0, Start + Vector2{60, 0});
    EXPECT_EQ(Frame(touch), PlayerAction::MoveRight);
}

TEST_F(TouchInputTest, SettingEnabledForgetsThePendingActionAndTheCancel) {
    touch.blockSize = 50;

    // The tap's rotation, found by Update, is gone once Enabled is set.
    device.PointerDown(0, Start);
    Frame(touch);
    device.PointerUp(0, Start);
    runtime.Step(Frame60);
    touch.Update();
    touch.SetEnabled(true);
    EXPECT_EQ(touch.GetPlayerAction(), std::nullopt);

    // Disabled, gestures give nothing.
    touch.SetEnabled(false);
    EXPECT_EQ(Compact(Gesture({{60, 0}}, 5)), "");
    EXPECT_EQ(Compact(Gesture({}, 5)), "");

    // A cancelled touch counts again after a set.
    touch.SetEnabled(true);
    device.PointerDown(0, Start);
    Frame(touch);
    touch.Cancel();
    touch.SetEnabled(true);
    device.PointerMove(0, Start + Vector2{60, 0});
    EXPECT_EQ(Frame(touch), PlayerAction::MoveRight);
}

TEST_F(TouchInputTest, FingerLeftOverWhenTheFirstLiftsGivesNothing) {
    touch.blockSize = 50;
    device.PointerDown(0, Start);
    device.PointerDown(1, Start + Vector2{300, 0});
    Frame(touch);
    device.PointerMove(0, Start + Vector2{60, 0});
    EXPECT_EQ(Frame(touch), PlayerAction::MoveRight);
    device.PointerUp(0, Start + Vector2{60, 0});
    EXPECT_EQ(Frame(touch), std::nullopt);

    // Finger 1 is the first touch now, but its start was never seen.
    std::string letters;
    for (float x : {320.0f, 400.0f, 500.0f}) {
        device.PointerMove(1, Start + Vector2{x, 0});
        letters += Letter(Frame(touch));
    }
    device.PointerUp(1, Start + Vector2{300, 0});
    letters += Letter(Frame(touch));
    EXPECT_EQ(letters, "....");

    EXPECT_EQ(Compact(Gesture({}, 5)), "T");
}

} // namespace
