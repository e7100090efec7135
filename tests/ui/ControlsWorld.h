#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiBuilder.h"

#include <gtest/gtest.h>

namespace Zorva {

// A canvas with the event system, and a finger that presses, drags and lets go frame by frame.
struct ControlsWorld : ::testing::Test {
    static constexpr double Frame = 1.0 / 60.0;

    Runtime runtime;
    EventSystem events{runtime};
    Scene& scene = *runtime.Scenes().GetActiveScene();
    Canvas& canvas = Ui::MakeCanvas(scene, "Canvas");

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            runtime.Step(Frame);
    }
    void Tap(Vector2 p) {
        runtime.GetInput().PointerDown(0, p);
        Step();
        runtime.GetInput().PointerUp(0, p);
        Step(2);
    }
    void Press(Vector2 p) {
        runtime.GetInput().PointerDown(0, p);
        Step();
        _finger = p;
    }
    // Moves the pressed finger by delta over the frames, evenly.
    void MoveBy(Vector2 delta, int frames) {
        for (int i = 1; i <= frames; ++i) {
            runtime.GetInput().PointerMove(0, _finger + delta * (float(i) / float(frames)));
            Step();
        }
        _finger = _finger + delta;
    }
    // Lets go; holding still for some frames first loses the flick.
    void Release(int stillFrames = 0) {
        Step(stillFrames);
        runtime.GetInput().PointerUp(0, _finger);
        Step();
    }
    void Drag(Vector2 from, Vector2 delta, int frames, int stillFrames = 0) {
        Press(from);
        MoveBy(delta, frames);
        Release(stillFrames);
    }

private:
    Vector2 _finger;
};

} // namespace Zorva
