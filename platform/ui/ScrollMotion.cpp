/*
 * Steps a scroll position through four states: dragged, gliding to a target, springing back into
 * range, or coasting. The owner sets the range and calls Step every frame while it moves; DragTo
 * sets the position directly, while Step derives the speed from how far it went between frames.
 * That speed carries over into coasting or the spring when the drag ends.
 */
#include "platform/ui/ScrollMotion.h"

#include <algorithm>
#include <cmath>

namespace Zorva {

namespace {

// Below this speed (layout units a second) a coasting or springing surface stops.
constexpr float RestingSpeed = 1;
// A finger held still this long before it lets go gives no flick.
constexpr float HoldSeconds = 0.1f;

// A critically damped spring towards target that takes about smoothTime; updates velocity.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) by a polynomial, which stays between 0 and 1 even for a long frame.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

} // namespace

bool ScrollMotion::IsMoving() const {
    if (_dragging)
        return false;
    return _gliding || _velocity != 0 || _position != Clamped(_position);
}

void ScrollMotion::SetPosition(float position) {
    _position = _previous = position;
    Stop();
}

void ScrollMotion::Stop() {
    _velocity = 0;
    _gliding = false;
}

void ScrollMotion::Shift(float delta) {
    _position += delta;
    // Moved along with the position, or the next Step of a drag would take the shift for finger
    // speed.
    _previous += delta;
    _dragStart += delta;
    _glideFrom += delta;
    _glideTo += delta;
}

void ScrollMotion::SetRange(float min, float max) {
    _min = min;
    _max = std::max(min, max);
}

float ScrollMotion::Clamped(float position) const {
    return std::clamp(position, _min, _max);
}

float ScrollMotion::RubberBand(float beyond, float viewLength) {
    if (viewLength <= 0)
        return 0;
    // The result nears viewLength but does not reach it: a pull of 400 in a view of 800 shows as
    // about 173.
    float pulled = (1 - 1 / (std::abs(beyond) * 0.55f / viewLength + 1)) * viewLength;
    return beyond < 0 ? -pulled : pulled;
}

void ScrollMotion::BeginDrag() {
    _dragging = true;
    _gliding = false;
    _dragStart = _previous = _position;
    _velocity = 0;
    _stillSeconds = 0;
}

void ScrollMotion::DragTo(float pointerOffset, float viewLength) {
    if (!_dragging)
        return;
    float wanted = _dragStart + pointerOffset;
    float inside = Clamped(wanted);
    _position = inside + RubberBand(wanted - inside, viewLength);
}

void ScrollMotion::EndDrag() {
    _dragging = false;
    // A finger that rested before it let go gives no flick.
    if (_stillSeconds >= HoldSeconds)
        _velocity = 0;
}

void ScrollMotion::GlideTo(float target, float seconds) {
    _dragging = false;
    _velocity = 0;
    if (seconds <= 0) {
        _position = _previous = target;
        _gliding = false;
        return;
    }
    _gliding = true;
    _glideFrom = _position;
    _glideTo = target;
    _glideSeconds = seconds;
    _glideElapsed = 0;
}

bool ScrollMotion::Step(float dt) {
    float before = _position;
    if (dt <= 0)
        return false;
    if (_dragging) {
        // The speed the finger gave it, smoothed over the last frames.
        float now = (_position - _previous) / dt;
        // A frame of 1/60 second moves the speed a sixth of the way to the newest value; frames of
        // 0.1 second or longer take it over whole.
        _velocity += (now - _velocity) * std::min(1.0f, dt * 10);
        _stillSeconds = _position == _previous ? _stillSeconds + dt : 0;
    } else if (_gliding) {
        _glideElapsed += dt;
        float t = std::min(1.0f, _glideElapsed / _glideSeconds);
        // Cubic easing out: at half the time, 87.5% of the way is done.
        float eased = 1 - (1 - t) * (1 - t) * (1 - t);
        _position = _glideFrom + (_glideTo - _glideFrom) * eased;
        if (t >= 1) {
            _position = _glideTo;
            _gliding = false;
        }
    } else if (float inside = Clamped(_position); inside != _position) {
        // Takes over the coasting speed, so a flick that runs past an end swings out before it
        // returns.
        _position = SmoothDamp(_position, inside, _velocity, Elasticity, dt);
        if (std::abs(_velocity) < RestingSpeed && std::abs(_position - inside) < 0.5f) {
            _position = inside;
            _velocity = 0;
        }
    } else if (_velocity != 0) {
        // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, a
        // speed of 1000 is 135 after a second.
        _velocity *= std::pow(DecelerationRate, dt);
        if (std::abs(_velocity) < RestingSpeed)
            _velocity = 0;
        _position += _velocity * dt;
    }
    _previous = _position;
    return _position != before;
}

} // namespace Zorva
