#pragma once

#include "platform/engine/Ref.h"
#include "platform/tween/TweenEase.h"

#include <functional>
#include <memory>

namespace Zorva {

struct TweenState;

// Refers to one tween. The setters configure it until its first step and may be chained:
//   Tweens::Of(runtime).Value(0.f, 1.f, 0.5f,
//   apply).SetEase(TweenEase::Spring).SetDelay(0.1f).SetOwner(*this);
// A handle may outlive its tween; it then does nothing and reads as inactive.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenState> state) : _state(std::move(state)) {}

    TweenHandle& SetEase(TweenEase ease);
    // Seconds of frame time between the creation and the first step.
    TweenHandle& SetDelay(float seconds);
    // The tween ends silently (no further steps, no completion) when the owner is destroyed.
    template <class T>
    TweenHandle& SetOwner(const T& owner) {
        return SetOwnerToken(owner.LifeTokenOf());
    }
    TweenHandle& SetOwnerToken(LifeTokenPtr owner);
    // Called once, after the step that applied the end value.
    TweenHandle& OnComplete(std::function<void()> complete);

    // Ends the tween where it is: no further steps, no completion.
    void Cancel();
    // Not yet completed, cancelled or ended with its owner.
    bool IsActive() const;

private:
    std::weak_ptr<TweenState> _state;
};

} // namespace Zorva
