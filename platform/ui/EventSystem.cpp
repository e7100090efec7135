/*
 * Turns the frame's wheel turns and touches into calls on the pointer handlers of UI components.
 * Begin raycasts and stores, for each finger, the objects that take the press, the click and the
 * drag. Move and End work from that stored state, so a finger keeps its targets when it slides off
 * them. Handlers are looked up again on those objects before later calls, because they may have
 * been disabled in between.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiTree.h"

#include <algorithm>

namespace Zorva {

namespace {

// The system created last. A destructor puts the previous one back only if its own is still
// current, so systems have to be destroyed in the reverse order of their creation.
EventSystem* g_current = nullptr;

// Climbs from the object to the root and returns the first active and enabled component that
// implements Handler, so a tap on a label inside a button reaches the button. The owner is written
// only when a handler is found.
template <class Handler>
Handler* FindHandler(GameObject* from, GameObject** owner) {
    for (GameObject* o = from; o; o = o->Parent()) {
        for (auto& c : o->Components()) {
            if (auto* h = dynamic_cast<Handler*>(c.get()); h && c->IsActiveAndEnabled()) {
                if (owner)
                    *owner = o;
                return h;
            }
        }
    }
    return nullptr;
}

// Looks on this one object without climbing, so an event for a stored target does not pass to a
// parent. A null object gives null, which quietly drops the event.
template <class Handler>
Handler* HandlerOn(GameObject* o) {
    if (!o)
        return nullptr;
    for (auto& c : o->Components()) {
        if (auto* h = dynamic_cast<Handler*>(c.get()); h && c->IsActiveAndEnabled())
            return h;
    }
    return nullptr;
}

} // namespace

EventSystem::EventSystem(Runtime& runtime) : _runtime(runtime), _previous(g_current) {
    g_current = this;
    _hook = runtime.AddFrameHook(FramePhase::Input, [this] { Process(); });
}

EventSystem::~EventSystem() {
    _runtime.RemoveFrameHook(_hook);
    if (g_current == this)
        g_current = _previous;
}

EventSystem* EventSystem::Current() {
    return g_current;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    _selected = Ref<GameObject>(object);
}

std::vector<Canvas*> EventSystem::CanvasesInDrawOrder() {
    std::vector<Canvas*> canvases = Canvas::Registry();
    // The sort works on a copy, so the registry keeps its order of activation, and being stable it
    // leaves ties in that order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->GetSortingOrder() < b->GetSortingOrder(); });
    return canvases;
}

Graphic* EventSystem::Raycast(Vector2 point) const {
    Graphic* top = nullptr;
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        // The last graphic drawn under the point is the top-most.
        VisitCanvas(*canvas, [&](const UiNode& node) {
            if (!node.BlocksRaycasts)
                return true;
            // The point can lie within an element's bounds where the element is clipped away, so
            // both rectangles must contain it.
            if (auto* g = node.Object->GetComponent<Graphic>();
                g && g->IsRaycastTarget() && g->IsActiveAndEnabled() && node.Bounds.Contains(point) &&
                node.Clip.Contains(point))
                top = g;
            return true;
        });
    }
    return top;
}

GameObject* EventSystem::TapTargetAt(Vector2 point) const {
    Graphic* hit = Raycast(point);
    if (!hit)
        return nullptr;
    GameObject* owner = nullptr;
    if (!FindHandler<IPointerClickHandler>(&hit->Owner(), &owner))
        return nullptr;
    // A locked Selectable swallows the tap: the search does not go on to a click handler further
    // up.
    if (auto* s = owner->GetComponent<Selectable>(); s && !s->IsInteractableInHierarchy())
        return nullptr;
    return owner;
}

bool EventSystem::FindTapPoint(const GameObject& object, Vector2& point) const {
    if (!object.ActiveInHierarchy())
        return false;
    Rect r = object.Transform().WorldRect();
    // The centre first, then a few inner points, in case a child covers the middle.
    const Vector2 samples[] = {{0.5f, 0.5f}, {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.25f}, {0.5f, 0.75f}};
    for (auto s : samples) {
        Vector2 p{r.x + r.width * s.x, r.y + r.height * s.y};
        GameObject* target = TapTargetAt(p);
        // Besides the object itself, the target may be a parent that takes its clicks, such as the
        // button around a label, or a child inside it.
        if (target && (target == &object || object.IsChildOf(*target) || target->IsChildOf(object))) {
            point = p;
            return true;
        }
    }
    return false;
}

void EventSystem::Process() {
    for (const Input::WheelTurn& turn : _runtime.GetInput().WheelThisFrame())
        Wheel(turn.Position, turn.Delta);
    for (const Touch& t : _runtime.GetInput().Touches()) {
        switch (t.Phase) {
        case TouchPhase::Began:
            Begin(t.FingerId, t.Position);
            break;
        case TouchPhase::Moved:
            Move(t.FingerId, t.Position);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            End(t.FingerId, t.Position);
            break;
        case TouchPhase::Stationary:
            break;
        }
    }
}

void EventSystem::Wheel(Vector2 p, Vector2 delta) {
    // The wheel goes to the nearest scroll handler above what is under the pointer, as a tap would.
    if (Graphic* hit = Raycast(p)) {
        if (auto* scroll = FindHandler<IScrollHandler>(&hit->Owner(), nullptr))
            scroll->OnScroll({p, delta});
    }
}

void EventSystem::Begin(int finger, Vector2 p) {
    PointerState state;
    state.PressPosition = state.LastPosition = p;
    PointerEventData e{finger, p, p, {}};
    if (Graphic* hit = Raycast(p)) {
        GameObject* pressOwner = nullptr;
        GameObject* clickOwner = nullptr;
        GameObject* dragOwner = nullptr;
        // The three searches are separate because the handlers may sit on different objects: a
        // button inside a draggable list takes the press and the click, while the list takes the
        // drag.
        auto* down = FindHandler<IPointerDownHandler>(&hit->Owner(), &pressOwner);
        FindHandler<IPointerClickHandler>(&hit->Owner(), &clickOwner);
        FindHandler<IDragHandler>(&hit->Owner(), &dragOwner);
        state.Pressed = Ref<GameObject>(pressOwner);
        state.Clickable = Ref<GameObject>(clickOwner);
        state.Dragged = Ref<GameObject>(dragOwner);
        GameObject* selectable = clickOwner && clickOwner->GetComponent<Selectable>() ? clickOwner : nullptr;
        // A press anywhere but on the selected object drops the focus. Nothing is selected here; a
        // handler does that itself, as InputField does on a click.
        if (selectable != SelectedObject())
            SetSelectedGameObject(nullptr);
        if (down)
            down->OnPointerDown(e);
    } else {
        SetSelectedGameObject(nullptr);
    }
    // A press over nothing is stored too, with empty references, so Move and End find the finger
    // but call no handler.
    _pointers[finger] = state;
}

void EventSystem::Move(int finger, Vector2 p) {
    auto it = _pointers.find(finger);
    if (it == _pointers.end())
        return;
    PointerState& state = it->second;
    PointerEventData e{finger, p, state.PressPosition, p - state.LastPosition};
    state.LastPosition = p;
    // Dragging stays set once the threshold is reached, even if the finger comes back. With the
    // default of 24, a move of (18, 18) is about 25.5 long and starts the drag.
    if (!state.Dragging && state.Dragged && (p - state.PressPosition).Length() >= DragThreshold) {
        state.Dragging = true;
        // A drag taken by another element than the pressed one cancels the press.
        if (state.Pressed && state.Pressed.Get() != state.Dragged.Get()) {
            if (auto* up = HandlerOn<IPointerUpHandler>(state.Pressed.Get()))
                up->OnPointerUp(e);
            // Emptying both references keeps End from sending a second release and from clicking
            // the element when the finger lifts over it.
            state.Pressed.Reset();
            state.Clickable.Reset();
        }
        if (auto* drag = HandlerOn<IDragHandler>(state.Dragged.Get()))
            drag->OnBeginDrag(e);
    }
    // This also runs for the move that has just started the drag, so OnBeginDrag is followed at
    // once by OnDrag with the same data.
    if (state.Dragging) {
        if (auto* drag = HandlerOn<IDragHandler>(state.Dragged.Get()))
            drag->OnDrag(e);
    }
}

void EventSystem::End(int finger, Vector2 p) {
    auto it = _pointers.find(finger);
    if (it == _pointers.end())
        return;
    // Copied and erased before any handler runs, so the state stays valid whatever a handler does
    // to the map. Handlers then see the release first, the end of the drag next and the click
    // last.
    PointerState state = it->second;
    _pointers.erase(it);
    PointerEventData e{finger, p, state.PressPosition, p - state.LastPosition};
    if (auto* up = HandlerOn<IPointerUpHandler>(state.Pressed.Get()))
        up->OnPointerUp(e);
    if (state.Dragging) {
        if (auto* drag = HandlerOn<IDragHandler>(state.Dragged.Get()))
            drag->OnEndDrag(e);
    }
    // A click needs the release over the element that was pressed.
    if (state.Clickable && !(state.Dragging && state.Dragged.Get() == state.Clickable.Get())) {
        GameObject* releasedOver = nullptr;
        if (Graphic* hit = Raycast(p))
            FindHandler<IPointerClickHandler>(&hit->Owner(), &releasedOver);
        // The owners of the click handlers are compared, not the graphics hit, so pressing a
        // button's label and lifting over its background still clicks.
        if (releasedOver == state.Clickable.Get()) {
            if (auto* click = HandlerOn<IPointerClickHandler>(releasedOver))
                click->OnPointerClick(e);
        }
    }
}

} // namespace Zorva
