/*
 * Turns the first touch on the screen into at most one action per frame. Update clears the last
 * action and reads the touch; GetPlayerAction only hands out the result. A gesture starts at
 * Began, which notes finger, place and time, then spends its offset in steps of blockSize and is
 * judged as a tap or swipe when it ends.
 */
#include "game/input/TouchInput.h"

#include "platform/engine/Runtime.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Kolvar {

namespace {

bool IsOver(const Zorva::Touch& touch) {
    return touch.Phase == Zorva::TouchPhase::Ended || touch.Phase == Zorva::TouchPhase::Canceled;
}

} // namespace

// The clock holds the runtime by reference, so the runtime must outlive this input.
TouchInput::TouchInput(Zorva::Runtime& runtime)
    : TouchInput(runtime.GetInput(), [&runtime] { return runtime.Time(); }) {}

TouchInput::TouchInput(const Zorva::Input& device, Clock clock) : device(device), clock(std::move(clock)) {}

void TouchInput::Update() {
    playerAction.reset();
    const auto& touches = device.Touches();
    if (touches.empty()) {
        cancelCurrentTouch = false;
        followedFingerId.reset();
        return;
    }
    const Zorva::Touch& touch = touches.front();
    // The frame that lifts a cancelled finger is ignored too, so its end cannot count as a tap or
    // swipe.
    if (cancelCurrentTouch) {
        if (IsOver(touch)) {
            cancelCurrentTouch = false;
            followedFingerId.reset();
        }
        return;
    }
    switch (touch.Phase) {
    case Zorva::TouchPhase::Began:
        TouchBegan(touch);
        break;
    case Zorva::TouchPhase::Moved:
        // Only the part not yet spent counts. With blockSize 40, a finger 50 to the right gives
        // one step and keeps 10, so the next step comes at 80.
        if (IsFollowed(touch))
            HandleMove(touch, touch.Position - initialPosition - processedOffset);
        break;
    case Zorva::TouchPhase::Stationary:
        break;
    case Zorva::TouchPhase::Ended:
        if (IsFollowed(touch))
            TouchEnded(touch);
        followedFingerId.reset();
        break;
    case Zorva::TouchPhase::Canceled:
        // Taken away by the system: no gesture.
        followedFingerId.reset();
        break;
    }
}

std::optional<PlayerAction> TouchInput::GetPlayerAction() {
    // Only the answer is held back: Update still follows touches while disabled.
    return enabled ? playerAction : std::nullopt;
}

void TouchInput::Cancel() {
    // A touch in its ended phase is a finger already lifted.
    const auto& touches = device.Touches();
    // With the flag set for lifted fingers alone, a new touch beginning in the next frame would be
    // ignored.
    if (std::any_of(touches.begin(), touches.end(), [](const Zorva::Touch& t) { return !IsOver(t); }))
        cancelCurrentTouch = true;
}

void TouchInput::SetEnabled(bool value) {
    enabled = value;
    cancelCurrentTouch = false;
    playerAction.reset();
}

PlayerAction TouchInput::ActionForHorizontalMoveOffset(float offset) {
    return offset > 0 ? PlayerAction::MoveRight : PlayerAction::MoveLeft;
}

void TouchInput::TouchBegan(const Zorva::Touch& touch) {
    initialPosition = touch.Position;
    processedOffset = {0, 0};
    moveDownDetected = false;
    touchBeginTime = clock();
    followedFingerId = touch.FingerId;
}

void TouchInput::HandleMove(const Zorva::Touch& touch, Zorva::Vector2 offset) {
    // With a size of 0 even a zero offset would pass the tests below.
    if (blockSize <= 0)
        return;
    if (std::abs(offset.x) >= blockSize)
        HandleHorizontalMove(touch, offset.x);
    // Layout y grows upwards: a finger going down has a negative offset.
    if (offset.y <= -blockSize)
        HandleVerticalMove(touch);
}

void TouchInput::HandleHorizontalMove(const Zorva::Touch& touch, float offset) {
    processedOffset.x += (offset > 0 ? 1.0f : -1.0f) * blockSize;
    // The other axis is spent in full, so slight drift during a sideways drag does not add up to a
    // step down.
    processedOffset.y = (touch.Position - initialPosition).y;
    playerAction = ActionForHorizontalMoveOffset(offset);
}

void TouchInput::HandleVerticalMove(const Zorva::Touch& touch) {
    moveDownDetected = true;
    processedOffset.y -= blockSize;
    processedOffset.x = (touch.Position - initialPosition).x;
    playerAction = PlayerAction::MoveDown;
}

void TouchInput::TouchEnded(const Zorva::Touch& touch) {
    const double duration = clock() - touchBeginTime;
    const float distance = (touch.Position - initialPosition).Length();
    // Distance runs from start to end, not along the path. The tap is tested first: 0.2 s over 10
    // units rotates, 0.28 s after a step down drops, 0.4 s does neither.
    if (duration < tapMaxDuration && distance < tapMaxOffset)
        playerAction = PlayerAction::Rotate;
    else if (moveDownDetected && duration < swipeMaxDuration)
        playerAction = PlayerAction::Fall;
}

bool TouchInput::IsFollowed(const Zorva::Touch& touch) const {
    return followedFingerId && *followedFingerId == touch.FingerId;
}

} // namespace Kolvar
