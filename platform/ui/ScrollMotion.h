#pragma once

namespace Zorva {

// How a dragged surface moves along one axis, as lists on a phone feel: it follows the finger, stretches
// with rising resistance past its ends, coasts after a flick and slows down, and springs back inside its
// range when it is let go past an end. Plain arithmetic, stepped by the frame time of its owner.
class ScrollMotion {
public:
    // The share of its speed a coasting surface keeps after one second.
    float DecelerationRate = 0.135f;
    // About how long the spring takes to bring the surface back inside its range, in seconds.
    float Elasticity = 0.1f;

    float Position() const { return _position; }
    float Velocity() const { return _velocity; }
    float RangeMin() const { return _min; }
    float RangeMax() const { return _max; }
    bool IsDragging() const { return _dragging; }
    // Coasting, springing back or gliding: stepping it will move it.
    bool IsMoving() const;

    // Puts the surface there and stops it.
    void SetPosition(float position);
    void Stop();
    // Moves the surface and every place it is heading for by delta (what it shows moved by as much).
    void Shift(float delta);
    // Where it may rest; max below min is taken as min.
    void SetRange(float min, float max);

    // The finger took the surface; DragTo gives how far it has moved since, and the length of the view
    // (which sets how hard the surface resists past its ends); EndDrag lets it go with the speed it had
    // (none when the finger rested a moment first).
    void BeginDrag();
    void DragTo(float pointerOffset, float viewLength);
    void EndDrag();
    // Moves to a place over the given time, easing out (a page settling), unless a drag takes it.
    void GlideTo(float target, float seconds);

    // One frame. Returns whether the position changed.
    bool Step(float deltaSeconds);

    // How far a surface pulled `beyond` past its end shows as pulled, in a view that long.
    static float RubberBand(float beyond, float viewLength);

private:
    float Clamped(float position) const;

    float _position = 0;
    float _velocity = 0;
    float _min = 0;
    float _max = 0;
    bool _dragging = false;
    float _dragStart = 0;
    float _stillSeconds = 0;
    float _previous = 0;
    bool _gliding = false;
    float _glideFrom = 0;
    float _glideTo = 0;
    float _glideSeconds = 0;
    float _glideElapsed = 0;
};

} // namespace Zorva
