#pragma once

#include "game/rules/IPlayerInput.h"
#include "game/rules/PlayerAction.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

#include <functional>
#include <optional>

namespace Zorva {
class Runtime;
}

namespace Kolvar {

// Gestures on the board, read from the first touch on the screen. Dragging the finger by one
// cell moves the piece one column sideways or one row down, at most one step a frame; a short
// touch that hardly moves rotates; a quick touch that stepped down drops the piece.
class TouchInput : public IPlayerInput {
public:
    // Seconds of the frame clock.
    using Clock = std::function<double()>;

    // Reads the runtime's touches and frame clock.
    explicit TouchInput(Zorva::Runtime& runtime);
    // The device and the clock must outlive the input.
    TouchInput(const Zorva::Input& device, Clock clock);

    void Update() override;
    // This frame's action while enabled, else nothing.
    std::optional<PlayerAction> GetPlayerAction() override;
    // A finger on the screen is ignored from now until it is lifted.
    void Cancel() override;

    bool Enabled() const { return enabled; }
    // Every set also forgets this frame's action and an ignored touch.
    void SetEnabled(bool value);

    static PlayerAction ActionForHorizontalMoveOffset(float offset);

    // The on-screen size of one board cell, in the canvas's layout units; set by the board view.
    // Moves are ignored while it is not positive.
    float blockSize = 0;

    static constexpr double tapMaxDuration = 0.25;
    static constexpr float tapMaxOffset = 30;
    static constexpr double swipeMaxDuration = 0.3;

private:
    void TouchBegan(const Zorva::Touch& touch);
    void HandleMove(const Zorva::Touch& touch, Zorva::Vector2 offset);
    void HandleHorizontalMove(const Zorva::Touch& touch, float offset);
    void HandleVerticalMove(const Zorva::Touch& touch);
    void TouchEnded(const Zorva::Touch& touch);
    // Whether this input saw the touch begin (a finger left over after the first one lifted was not).
    bool IsFollowed(const Zorva::Touch& touch) const;

    const Zorva::Input& device;
    Clock clock;

    Zorva::Vector2 initialPosition;
    Zorva::Vector2 processedOffset;
    std::optional<PlayerAction> playerAction;
    bool moveDownDetected = false;
    double touchBeginTime = 0;
    std::optional<int> followedFingerId;
    bool cancelCurrentTouch = false;
    bool enabled = true;
};

} // namespace Kolvar
