#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/TweenEase.h"

#include <functional>

namespace Zorva {

// One running tween, shared by the scheduler and the handles given out for it. Every value is held
// as a Vector2; one-dimensional tweens use x only.
struct TweenState {
    Vector2 From;
    Vector2 To;
    // Reads the start value when the tween starts (after its delay); empty for a fixed start.
    std::function<Vector2()> ReadFrom;
    std::function<void(Vector2)> Step;
    std::function<void()> Complete;
    TweenEase Ease = DefaultTweenEase;
    double Duration = 0;
    double Delay = 0;
    double CreatedAt = 0;
    LifeTokenPtr Owner;
    bool HasOwner = false;
    bool IsStarted = false;
    bool IsFinished = false;
};

} // namespace Zorva
