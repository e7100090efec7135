#include "game/view/PushButton.h"

#include "platform/engine/Runtime.h"

namespace Kolvar {

namespace {

// Frame times are sums of frame durations; a due time met to within rounding counts as met.
constexpr double TimeTolerance = 1e-6;

} // namespace

void PushButton::OnPointerDown(const Zorva::PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsActiveAndEnabled() || !IsInteractableInHierarchy())
        return;
    held = true;
    nextHoldTime = GetRuntime().Time() + PushAndHoldDelay;
    OnPush.Raise();
}

void PushButton::OnPointerUp(const Zorva::PointerEventData& e) {
    Selectable::OnPointerUp(e);
    held = false;
    nextHoldTime.reset();
}

void PushButton::Update() {
    if (!nextHoldTime)
        return;
    if (!IsInteractableInHierarchy()) {
        held = false;
        nextHoldTime.reset();
        return;
    }
    const double now = GetRuntime().Time();
    if (now + TimeTolerance < *nextHoldTime)
        return;
    // Each repeat is timed from the frame in which the previous one fired.
    if (RepeatPushAndHold)
        nextHoldTime = now + PushAndHoldRepeatInterval;
    else
        nextHoldTime.reset();
    OnPushAndHold.Raise();
}

void PushButton::OnDisable() {
    Selectable::OnDisable();
    held = false;
    nextHoldTime.reset();
}

} // namespace Kolvar
