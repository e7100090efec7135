#include "InputTestSupport.h"
#include "game/input/KeyboardInput.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace Kolvar;
using namespace Kolvar::Testing;
using Zorva::KeyCode;

namespace {

// Holding the left arrow for half a second: the press frame, then the repeats.
struct RepeatCase {
    const char* Name;
    double FrameTime;
    // Each repeat is timed from the frame it fired in, so with coarse frames the times drift.
    double Tolerance;
    std::vector<double> Times; // seconds after the press frame
    friend void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.Name; }
};

class KeyRepeat : public RuntimeFixture, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(KeyRepeat, HeldArrowActsAtOnceThenAfterTheDelayThenAtEveryInterval) {
    const RepeatCase& c = GetParam();
    KeyboardInput keyboard(runtime);
    device.PressKey(KeyCode::LeftArrow);
    const double pressFrame = runtime.Time() + c.FrameTime;
    std::vector<double> times;
    const long frames = std::lround(0.5 / c.FrameTime);
    for (long i = 0; i < frames; ++i) {
        if (auto action = Frame(keyboard, c.FrameTime)) {
            EXPECT_EQ(*action, PlayerAction::MoveLeft);
            times.push_back(runtime.Time() - pressFrame);
        }
    }
    ASSERT_EQ(times.size(), c.Times.size());
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], c.Times[i], c.Tolerance) << "action " << i;

    device.ReleaseKey(KeyCode::LeftArrow);
    for (long i = 0; i < frames; ++i)
        EXPECT_EQ(Frame(keyboard, c.FrameTime), std::nullopt) << "after the release, frame " << i;
}

INSTANTIATE_TEST_SUITE_P(
    KeyboardInput, KeyRepeat,
    ::testing::Values(RepeatCase{"Millisecond", 0.001, 0.006, {0, 0.18, 0.25, 0.32, 0.39, 0.46}},
                      RepeatCase{
                          "Sixtieth", 1.0 / 60, 1e-6, {0, 11 / 60.0, 16 / 60.0, 21 / 60.0, 26 / 60.0}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Left held from frame 0; another key pressed at frame 6 and released at frame 24; one letter a
// frame (L, R, D, T rotate, F fall).
struct TakeOverCase {
    const char* Name;
    KeyCode Second;
    const char* Letters;
    friend void PrintTo(const TakeOverCase& c, std::ostream* os) { *os << c.Name; }
};

class KeyTakeOver : public RuntimeFixture, public ::testing::WithParamInterface<TakeOverCase> {};

TEST_P(KeyTakeOver, RepeatingKeysTakeTheRepeatOverAndOthersLeaveItRunning) {
    const TakeOverCase& c = GetParam();
    KeyboardInput keyboard(runtime);
    std::string letters;
    for (int frame = 0; frame < 30; ++frame) {
        if (frame == 0)
            device.PressKey(KeyCode::LeftArrow);
        if (frame == 6)
            device.PressKey(c.Second);
        if (frame == 24)
            device.ReleaseKey(c.Second);
        letters += Letter(Frame(keyboard));
    }
    EXPECT_EQ(letters, c.Letters);
}

INSTANTIATE_TEST_SUITE_P(
    KeyboardInput, KeyTakeOver,
    ::testing::Values(
        // The new repeat starts from its own press; releasing it ends every repeat though left is held.
        TakeOverCase{"RightArrow", KeyCode::RightArrow, "L.....R..........R....R......."},
        TakeOverCase{"DownArrow", KeyCode::DownArrow, "L.....D..........D....D......."},
        // Rotate and fall act once; left keeps repeating on its own schedule.
        TakeOverCase{"UpArrow", KeyCode::UpArrow, "L.....T....L....L....L....L..."},
        TakeOverCase{"Space", KeyCode::Space, "L.....F....L....L....L....L..."}),
    [](const auto& info) { return std::string(info.param.Name); });

class KeyboardInputTest : public RuntimeFixture {};

TEST_F(KeyboardInputTest, SeveralKeysDownInOneFrameGiveTheFirstInKeyOrder) {
    KeyboardInput keyboard(runtime);
    device.PressKey(KeyCode::Space);
    device.PressKey(KeyCode::UpArrow);
    device.PressKey(KeyCode::RightArrow);
    EXPECT_EQ(Frame(keyboard), PlayerAction::MoveRight);
    EXPECT_EQ(keyboard.PressedKey(), KeyCode::RightArrow);
    EXPECT_EQ(Frame(keyboard), std::nullopt);
}

TEST_F(KeyboardInputTest, RepeatEndsWithItsKeyEvenWhenTheReleaseWasNotSeen) {
    KeyboardInput keyboard(runtime);

    // Released while the game was paused and did not ask.
    device.PressKey(KeyCode::LeftArrow);
    EXPECT_EQ(Frame(keyboard), PlayerAction::MoveLeft);
    device.ReleaseKey(KeyCode::LeftArrow);
    runtime.Step(Frame60);
    runtime.Step(Frame60);
    std::string letters;
    for (int i = 0; i < 30; ++i)
        letters += Letter(Frame(keyboard));
    EXPECT_EQ(letters, std::string(30, '.'));

    // Released in the frame another key went down.
    device.PressKey(KeyCode::RightArrow);
    EXPECT_EQ(Frame(keyboard), PlayerAction::MoveRight);
    device.ReleaseKey(KeyCode::RightArrow);
    device.PressKey(KeyCode::UpArrow);
    letters.clear();
    for (int i = 0; i < 30; ++i)
        letters += Letter(Frame(keyboard));
    EXPECT_EQ(letters, "T" + std::string(29, '.'));
}

} // namespace
