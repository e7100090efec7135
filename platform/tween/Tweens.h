#pragma once

#include "platform/engine/Math.h"
#include "platform/tween/TweenEase.h"
#include "platform/tween/TweenHandle.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Zorva {

class GameObject;
class Runtime;
struct TweenState;

// The tweens of one runtime, stepped by its late frame hook (after routines and delayed calls).
// A tween measures frame time from its creation: a tween made during Update gets its first step,
// with the start value, in the same frame; one made during the late hooks waits for the next frame.
// The step that reaches the end applies the end value exactly, then the completion runs. A duration
// of 0 applies the end value in the first step. Main thread only.
class Tweens {
public:
    // The scheduler of the runtime, made on first use; it lives as long as the runtime.
    static Tweens& Of(Runtime& runtime);

    static constexpr TweenEase DefaultEase = DefaultTweenEase;

    // A number from one value to another; onStep receives each current value.
    TweenHandle Value(float from, float to, float seconds, std::function<void(float)> onStep);
    // A 2-D value, both components on the same curve.
    TweenHandle Value(Vector2 from, Vector2 to, float seconds, std::function<void(Vector2)> onStep);
    // The object's rotation in degrees, from where it is when the tween starts. Angles are taken as
    // they are, not the shorter way round: 0 to -350 turns almost a full circle.
    TweenHandle Rotate(GameObject& target, float toDegrees, float seconds);
    // The object's anchored position, from where it is when the tween starts.
    TweenHandle Move(GameObject& target, Vector2 to, float seconds);

    // Ends every tween owned by the object or component (no completions).
    template <class T>
    void CancelAllOwnedBy(const T& owner) {
        CancelAllOwnedByToken(owner.LifeTokenOf().get());
    }
    void CancelAllOwnedByToken(const LifeToken* owner);
    std::size_t ActiveCount() const;

    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;
    ~Tweens();

private:
    explicit Tweens(Runtime& runtime);
    TweenHandle Add(std::shared_ptr<TweenState> state, float seconds);
    void Step();

    Runtime& _runtime;
    std::vector<std::shared_ptr<TweenState>> _tweens;
};

} // namespace Zorva
