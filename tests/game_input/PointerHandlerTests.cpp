/*
 * Drives a pointer handler through a real runtime, canvas and event system, and counts how often
 * its signal is raised. Input is queued on the runtime and takes effect in the step that follows,
 * so each press or release is paired with a step before the count is checked.
 */
#include "game/input/PointerHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiBuilder.h"

#include <gtest/gtest.h>

using namespace Kolvar;
using Zorva::Vector2;

namespace {

constexpr double Frame = 1.0 / 60.0;

TEST(PointerHandler, RaisesWhenThePointerGoesDownOnItsObject) {
    Zorva::Runtime runtime;
    // Declared after the runtime it is built on, so it is destroyed first.
    Zorva::EventSystem events{runtime};
    Zorva::Canvas& canvas = Zorva::Ui::MakeCanvas(*runtime.Scenes().GetActiveScene(), "Canvas");
    auto& object = Zorva::Ui::MakeObject(canvas.Owner(), "Button", {0.5f, 0.5f}, {0, 0}, {400, 120});
    Zorva::Ui::MakeImage(object, Zorva::Color::White());
    auto& handler = object.AddComponent<PointerHandler>();
    int presses = 0;
    handler.onPointerDown.Subscribe([&presses] { ++presses; });
    runtime.Step(Frame);

    auto& input = runtime.GetInput();
    input.PointerDown(0, {540, 960});
    runtime.Step(Frame);
    EXPECT_EQ(presses, 1); // on the press, before any release
    input.PointerUp(0, {540, 960});
    runtime.Step(Frame);
    // A second frame after the release would expose a raise that came late.
    runtime.Step(Frame);
    EXPECT_EQ(presses, 1);

    input.PointerDown(0, {100, 100}); // beside it
    runtime.Step(Frame);
    input.PointerUp(0, {100, 100});
    runtime.Step(Frame);
    EXPECT_EQ(presses, 1);
}

} // namespace
