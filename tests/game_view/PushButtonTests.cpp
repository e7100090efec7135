/*
 * Presses a single on-screen button through simulated pointer input and logs what it raises over
 * time: P for a push, H for a hold. Press and Release queue a pointer change and run one frame,
 * while Advance lets time pass in between. Tests then compare the string of kinds and, where
 * timing matters, the parallel list of times.
 */
#include "game/view/PushButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiBuilder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Kolvar;

namespace {

// The expected delays, such as 0.18 and 0.25 s, are whole multiples of this frame time, so events
// can be checked at their exact moment.
constexpr double Tick = 0.01;

// One push button in the middle of the screen; each event is logged with its time since the press.
class PushButtonTest : public ::testing::Test {
protected:
    // The button covers the middle of the screen, which is where Press and Release point. The
    // closing Step gives it one frame before the first press.
    void SetUp() override {
        auto& canvas = Zorva::Ui::MakeCanvas(*runtime.Scenes().GetActiveScene(), "Canvas");
        auto& object = Zorva::Ui::MakeObject(canvas.Owner(), "Key", {0.5f, 0.5f}, {0, 0}, {200, 200});
        Zorva::Ui::MakeImage(object, Zorva::Color::White());
        button = &object.AddComponent<PushButton>();
        button->OnPush.Subscribe([this] { Log('P'); });
        button->OnPushAndHold.Subscribe([this] { Log('H'); });
        runtime.Step(Tick);
    }

    void Log(char kind) {
        kinds += kind;
        times.push_back(runtime.Time() - pressedAt);
    }

    void Press() {
        runtime.GetInput().PointerDown(0, {540, 960});
        // Must be set before the Step, because the push is logged during it. The press is handled
        // one tick after the current time, so adding Tick makes the push read as 0.
        pressedAt = runtime.Time() + Tick;
        runtime.Step(Tick);
    }

    void Release() {
        runtime.GetInput().PointerUp(0, {540, 960});
        runtime.Step(Tick);
    }

    Zorva::Runtime runtime;
    // Built on the runtime, so it has to be declared after it; it is then also destroyed first.
    Zorva::EventSystem events{runtime};
    PushButton* button = nullptr;
    std::string kinds;
    std::vector<double> times;
    double pressedAt = 0;
};

TEST_F(PushButtonTest, PushesAtOnceThenHoldsAfterTheDelayAndRepeatsAtTheInterval) {
    Press();
    // Holds come at 0.18 s and every 0.07 s after that. The fifth is at 0.46 and the sixth would
    // be at 0.53, past the half second.
    runtime.Advance(0.5, Tick);
    EXPECT_EQ(kinds, "PHHHHH");
    const std::vector<double> expected{0, 0.18, 0.25, 0.32, 0.39, 0.46};
    ASSERT_EQ(times.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(times[i], expected[i], 1e-6) << "event " << i;

    Release();
    runtime.Advance(0.5, Tick);
    EXPECT_EQ(kinds, "PHHHHH"); // nothing after the release
    EXPECT_FALSE(button->IsHeld());
}

TEST_F(PushButtonTest, AShortPressOnlyPushesAndAHoldWithoutRepeatHoldsOnce) {
    Press();
    runtime.Advance(0.1, Tick);
    Release();
    runtime.Advance(0.5, Tick);
    EXPECT_EQ(kinds, "P");

    button->RepeatPushAndHold = false;
    kinds.clear();
    times.clear();
    Press();
    runtime.Advance(0.6, Tick);
    EXPECT_EQ(kinds, "PH");
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[1], 0.18, 1e-6);
    Release();
}

TEST_F(PushButtonTest, StopsWhenHiddenOrMadeNonInteractableWhileHeld) {
    Press();
    // Hiding the button ends the hold for good: showing it again later must not resume the
    // repeats, and only a fresh press adds the second P.
    button->Owner().SetActive(false);
    runtime.Advance(0.5, Tick);
    EXPECT_EQ(kinds, "P");
    Release();

    button->Owner().SetActive(true);
    runtime.Step(Tick);
    Press();
    button->SetInteractable(false);
    runtime.Advance(0.5, Tick);
    EXPECT_EQ(kinds, "PP");
    Release();

    // A button that is not interactable does not push at all.
    Press();
    EXPECT_EQ(kinds, "PP");
    Release();
}

TEST_F(PushButtonTest, TakesATapSoAutomationCanTapIt) {
    Zorva::Vector2 point;
    EXPECT_TRUE(events.FindTapPoint(button->Owner(), point));
}

} // namespace
