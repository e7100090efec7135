/*
 * Writes settings into a tween's shared state through a weak pointer, locked for each call, so a
 * handle never keeps its tween alive.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/tween/TweenState.h"

#include <algorithm>

namespace Zorva {

TweenHandle& TweenHandle::SetEase(TweenEase ease) {
    if (auto state = _state.lock())
        state->Ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Negative and NaN delays become 0.
    if (auto state = _state.lock())
        state->Delay = std::max(0.0, double(seconds));
    return *this;
}

TweenHandle& TweenHandle::SetOwnerToken(LifeTokenPtr owner) {
    if (auto state = _state.lock()) {
        // Set before the move, which leaves owner null. A null token clears the owner, and
        // IsActive then skips the Alive check.
        state->HasOwner = owner != nullptr;
        state->Owner = std::move(owner);
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> complete) {
    if (auto state = _state.lock())
        state->Complete = std::move(complete);
    return *this;
}

void TweenHandle::Cancel() {
    // Only marks the tween; Tweens::Step removes it later.
    if (auto state = _state.lock())
        state->IsFinished = true;
}

bool TweenHandle::IsActive() const {
    auto state = _state.lock();
    return state && !state->IsFinished && (!state->HasOwner || state->Owner->Alive);
}

} // namespace Zorva
