#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerHandlers.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Zorva {

class Runtime;
class GameObject;
class Graphic;
class Canvas;

// Sends the pointer to the UI and keeps the selected (focused) object. Each frame, in the input
// phase, it reads the touches of the frame: a touch that begins presses the top-most raycast
// target's handler, one that moves past the drag threshold drags, one that ends over the pressed
// element clicks it. A turn of the mouse wheel scrolls the nearest scroll handler under the pointer.
class EventSystem {
public:
    explicit EventSystem(Runtime& runtime);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* Current();

    GameObject* SelectedObject() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* object);

    // The top-most graphic that catches the pointer at a point of the canvas, or null.
    Graphic* Raycast(Vector2 point) const;
    // The object a tap at the point would click: the nearest click handler above the top-most
    // raycast target, when it is interactable. Null when the tap would click nothing.
    GameObject* TapTargetAt(Vector2 point) const;
    // Where a tap must land to reach the object, or nothing when it is hidden or covered.
    bool FindTapPoint(const GameObject& object, Vector2& point) const;

    // Canvases that are active, in drawing order (the last one on top).
    static std::vector<Canvas*> CanvasesInDrawOrder();

    float DragThreshold = 24; // layout units

    void Process();

private:
    struct PointerState {
        Ref<GameObject> Pressed;   // object of the press handler
        Ref<GameObject> Clickable; // object of the click handler at press time
        Ref<GameObject> Dragged;   // object of the drag handler
        bool Dragging = false;
        Vector2 PressPosition;
        Vector2 LastPosition;
    };
    void Wheel(Vector2 p, Vector2 delta);
    void Begin(int finger, Vector2 p);
    void Move(int finger, Vector2 p);
    void End(int finger, Vector2 p);

    Runtime& _runtime;
    uint64_t _hook = 0;
    Ref<GameObject> _selected;
    std::map<int, PointerState> _pointers;
    EventSystem* _previous = nullptr;
};

} // namespace Zorva
