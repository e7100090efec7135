#pragma once

#include "platform/engine/Math.h"

namespace Zorva {

struct PointerEventData {
    int FingerId = 0;
    Vector2 Position;      // layout units, y up
    Vector2 PressPosition; // where the pointer went down
    Vector2 Delta;         // movement since the last event
};

// Components that take pointer events implement the ones they need. The event system sends them
// to the top-most raycast target's nearest handler up the hierarchy.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

// The mouse wheel over an element: Delta in notches, y > 0 when the wheel turns away from the user
// (the content moves down to show what is above), x > 0 to the right.
struct ScrollEventData {
    Vector2 Position;
    Vector2 Delta;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const ScrollEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
};

} // namespace Zorva
