/*
 * Drives the engine frame by frame and carries components through Awake, OnEnable, Start, Update,
 * OnDisable and OnDestroy. Step fixes the order: input, scene work, starts, updates, routines,
 * timers, late hooks, then queued destruction and the end-of-frame hooks. Lifecycle calls may
 * create, disable or destroy other objects, so the loops here work on moved-out queues, on Refs or
 * up to a count taken beforehand. NextDue reports when a frame is next needed, which lets a caller
 * pass idle time without stepping.
 */
#include "platform/engine/Runtime.h"

#include "platform/base/Log.h"
#include "platform/base/SafeCall.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScriptCommands.h"

#include <algorithm>

namespace Zorva {

namespace {

// Runtimes can nest: each remembers the one before it and puts it back on destruction if it is
// still the current one.
Runtime* g_current = nullptr;

// Runs one lifecycle call of c behind the exception barrier; the text naming it ("Awake of Button
// on Canvas/Ok") is built only when the call throws.
template <class Fn>
void CallLifecycle(const char* phase, const Component& c, Fn&& fn) {
    SafeCall([&] { return std::string(phase) + " of " + c.Describe(); }, std::forward<Fn>(fn));
}

} // namespace

Runtime::Runtime()
    : _commands(std::make_unique<ScriptCommands>()), _random(Random::FromEntropy()), _previous(g_current) {
    _scenes = std::make_unique<SceneManager>(*this);
    g_current = this;
}

Runtime::~Runtime() {
    // Unloading can queue destroys, so these run while the scene manager still exists and
    // Current() still returns this runtime, both of which OnDestroy code may need.
    _scenes->UnloadAll();
    RunDestroys();
    _scenes.reset();
    if (g_current == this)
        g_current = _previous;
}

Runtime* Runtime::Current() {
    return g_current;
}

void Runtime::Step(double deltaSeconds) {
    // Negative deltas become 0 and long ones are cut to the maximum, so after a stall the frame
    // time falls behind the time passed in.
    _deltaTime = std::clamp(deltaSeconds, 0.0, MaximumDeltaTime);
    _time += _deltaTime;
    // Advances before the routines step, so one that began waiting in the last frame sees a higher
    // number and can resume.
    ++_frame;
    _input.BeginFrame();
    RunHooks(FramePhase::Input);
    _scenes->Step();
    // Starts come before updates, so a component queued by now gets both in this frame.
    RunStarts();
    RunUpdates();
    _routines.Step(_frame, _time);
    _timers.Step(_time);
    RunHooks(FramePhase::LateUpdate);
    // Objects queued for destruction during the frame last until here; the end-of-frame hooks
    // already run without them.
    RunDestroys();
    RunHooks(FramePhase::EndOfFrame);
    std::erase_if(_dueSources, [](const DueTimeSource& s) { return s.Owner && !s.Owner->Alive; });
}

// Moves the time without a frame and without the limit Step applies. Whatever falls due in between
// runs at the next Step.
void Runtime::PassIdleTime(double seconds) {
    if (seconds > 0)
        _time += seconds;
}

double Runtime::NextDueTime() const {
    return NextDue(nullptr);
}

std::string Runtime::DescribeNextDue() const {
    std::string what;
    double due = NextDue(&what);
    if (due == Never)
        return "nothing";
    if (due <= _time)
        return what + " (next frame)";
    return what + " (in " + std::to_string(due - _time) + " s)";
}

// Checks work that needs a frame at once before comparing due times. Names are built only when
// what is given, which keeps the plain query cheap.
double Runtime::NextDue(std::string* what) const {
    auto now = [&](const std::string& why) {
        if (what)
            *what = why;
        return _time;
    };
    if (_scenes->HasPendingWork())
        return now("scene load");
    if (!_startQueue.empty())
        return now("components to start");
    if (!_destroyObjects.empty() || !_destroyComponents.empty())
        return now("objects to destroy");
    for (const Component* c : _updaters) {
        // Only components that update every frame force one; those with another pace do not hold
        // off idle time.
        if (c && c->_updatePace == UpdatePace::EveryFrame)
            return now(what ? "Update of " + c->Describe() : std::string());
    }
    std::string routine, call;
    double due = _routines.NextDueTime(_time, what ? &routine : nullptr);
    if (what)
        *what = routine;
    if (due <= _time)
        return due;
    double timer = _timers.NextDueTime(what ? &call : nullptr);
    // A strict comparison, so on a tie the name found first stays: a routine before a timer, a
    // timer before a source.
    if (timer < due) {
        due = timer;
        if (what)
            *what = call;
    }
    for (const auto& source : _dueSources) {
        if (source.Owner && !source.Owner->Alive)
            continue;
        double at = source.NextDue();
        if (at < due) {
            due = at;
            if (what)
                *what = source.Name;
        }
    }
    return due;
}

uint64_t Runtime::AddDueTimeSource(std::string name, std::function<double()> nextDue, LifeTokenPtr owner) {
    // Sources and frame hooks draw ids from the same counter, so no id is used for both.
    _dueSources.push_back(DueTimeSource{_nextHookId, std::move(name), std::move(nextDue), std::move(owner)});
    return _nextHookId++;
}

void Runtime::RemoveDueTimeSource(uint64_t id) {
    std::erase_if(_dueSources, [id](const DueTimeSource& s) { return s.Id == id; });
}

void Runtime::Advance(double seconds, double frameSeconds) {
    // The small margin absorbs rounding: ten steps of 0.1 add up to slightly less than 1.0, and
    // without it an eleventh frame would run. frameSeconds must be positive for the time to reach
    // the target.
    double target = _time + seconds - 1e-9;
    while (_time < target && !_quit)
        Step(frameSeconds);
}

uint64_t Runtime::AddFrameHook(FramePhase phase, std::function<void()> fn, LifeTokenPtr owner) {
    bool hasOwner = owner != nullptr;
    _hooks.push_back(Hook{_nextHookId, phase, std::move(fn), std::move(owner), hasOwner});
    return _nextHookId++;
}

void Runtime::RemoveFrameHook(uint64_t id) {
    for (auto& h : _hooks) {
        // Only marks the hook, because RunHooks may be walking the list; it erases marked hooks
        // when its loop ends.
        if (h.Id == id)
            h.Removed = true;
    }
}

void Runtime::RunHooks(FramePhase phase) {
    // Hooks added while these run lie beyond the count and wait for a later run of their phase.
    const size_t count = _hooks.size();
    for (size_t i = 0; i < count; ++i) {
        if (_hooks[i].Phase != phase || _hooks[i].Removed)
            continue;
        if (_hooks[i].HasOwner && !_hooks[i].Owner->Alive) {
            _hooks[i].Removed = true;
            continue;
        }
        // Copied because adding a hook can reallocate the vector and would destroy the function
        // while it executes.
        auto fn = _hooks[i].Fn; // a hook may add hooks
        SafeCall("Frame hook", fn);
    }
    std::erase_if(_hooks, [](const Hook& h) { return h.Removed; });
}

GameObject& Runtime::CreateObject(std::string name) {
    // Without an active scene, the object goes to the persistent one.
    Scene* scene = _scenes->GetActiveScene();
    if (!scene)
        scene = &_scenes->PersistentScene();
    return scene->CreateRoot(std::move(name));
}

uint64_t Runtime::CallLater(std::function<void()> fn, double delaySeconds) {
    // The delay counts from the current frame time, and the call has no owner whose end would
    // cancel it.
    return _timers.Add(std::move(fn), _time + delaySeconds, 0, nullptr, {});
}

void Runtime::Quit() {
    if (_quit)
        return;
    // Set before the event is raised, so a handler that calls Quit again returns at once.
    _quit = true;
    OnQuit.Raise();
}

// Lifecycle ---------------------------------------------------------------------------------------

void Runtime::AwakeComponent(Component& c) {
    if (c._awoken)
        return;
    // Set before the call, so an Awake that throws or leads back here is not run a second time.
    c._awoken = true;
    CallLifecycle("Awake", c, [&] { c.Awake(); });
}

void Runtime::EnableComponent(Component& c) {
    if (c._enabledState || !c._token->Alive)
        return;
    c._enabledState = true;
    if (c._wantsUpdate) {
        // The slot is the component's index in _updaters, which lets DisableComponent find it
        // without a search.
        c._updateSlot = int(_updaters.size());
        _updaters.push_back(&c);
    }
    // A component enabled, disabled and enabled again before its Start is queued just once.
    if (!c._started && !c._startQueued) {
        c._startQueued = true;
        _startQueue.emplace_back(&c);
    }
    CallLifecycle("OnEnable", c, [&] { c.OnEnable(); });
}

void Runtime::DisableComponent(Component& c) {
    if (!c._enabledState)
        return;
    c._enabledState = false;
    if (c._updateSlot >= 0) {
        // Leaves a hole instead of erasing, as RunUpdates may be iterating by index; it closes the
        // holes afterwards.
        _updaters[size_t(c._updateSlot)] = nullptr;
        c._updateSlot = -1;
        _updatersDirty = true;
    }
    CallLifecycle("OnDisable", c, [&] { c.OnDisable(); });
}

void Runtime::ActivateObjects(const std::vector<GameObject*>& objects) {
    // Every component is created (Awake) before any of them becomes active (OnEnable, Start).
    std::vector<Ref<GameObject>> refs(objects.begin(), objects.end());
    for (auto& ref : refs) {
        // Any Awake may destroy the object or add components, so the Ref and the size are checked
        // on each turn.
        for (size_t i = 0; ref && i < ref->_components.size(); ++i) {
            Component& c = *ref->_components[i];
            if (ref->_activeInHierarchy && !c._destroyQueued)
                AwakeComponent(c);
        }
    }
    for (auto& ref : refs) {
        for (size_t i = 0; ref && i < ref->_components.size(); ++i) {
            Component& c = *ref->_components[i];
            // Tested afresh, since an Awake in the first pass may have deactivated the object or
            // disabled the component.
            if (ref->_activeInHierarchy && c._awoken && c._enabled && !c._destroyQueued)
                EnableComponent(c);
        }
    }
}

void Runtime::DeactivateObjects(const std::vector<GameObject*>& objects) {
    std::vector<Ref<GameObject>> refs(objects.begin(), objects.end());
    for (auto& ref : refs) {
        // Routines are stopped for every component, including disabled ones, because disabling
        // alone does not end them.
        for (size_t i = 0; ref && i < ref->_components.size(); ++i) {
            Component& c = *ref->_components[i];
            if (c._enabledState)
                DisableComponent(c);
            // Routines end when their object stops being active.
            _routines.StopAllOwnedBy(c._token.get());
        }
    }
}

void Runtime::RunStarts() {
    if (_startQueue.empty())
        return;
    // Components enabled by a Start land in the emptied member queue and get their own Start in a
    // later frame.
    auto queue = std::move(_startQueue);
    _startQueue.clear();
    for (auto& ref : queue) {
        Component* c = ref.Get();
        if (!c)
            continue;
        c->_startQueued = false;
        if (c->_started || !c->_enabledState)
            continue; // started later, when it is enabled again
        c->_started = true;
        CallLifecycle("Start", *c, [&] { c->Start(); });
    }
}

void Runtime::RunUpdates() {
    // Components enabled during this loop are appended past the count and first updated in the
    // next frame.
    const size_t count = _updaters.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _updaters[i];
        // Besides holes, this skips components enabled after RunStarts, so Update never comes
        // before Start.
        if (!c || !c->_started)
            continue;
        try {
            c->Update();
        } catch (...) {
            ReportEscapedException("Update of " + c->Describe(), std::current_exception());
        }
        // An Update can end its own updates by clearing _wantsUpdate.
        if (!c->_wantsUpdate && c->_updateSlot >= 0) {
            _updaters[size_t(c->_updateSlot)] = nullptr;
            c->_updateSlot = -1;
            _updatersDirty = true;
        }
    }
    if (_updatersDirty) {
        // Closing holes shifts the rest, so slots are renumbered: [A, null, C] becomes [A, C] and
        // C's slot goes from 2 to 1.
        std::erase(_updaters, nullptr);
        for (size_t i = 0; i < _updaters.size(); ++i)
            _updaters[i]->_updateSlot = int(i);
        _updatersDirty = false;
    }
}

void Runtime::QueueDestroy(GameObject& object) {
    // Queuing an object twice does no harm: once it is destroyed, the second Ref reads as absent.
    _destroyObjects.emplace_back(&object);
}

void Runtime::QueueDestroy(Component& component) {
    if (component._destroyQueued)
        return;
    component._destroyQueued = true;
    _destroyComponents.emplace_back(&component);
}

void Runtime::RunDestroys() {
    // Destroying may queue further destroys (OnDestroy of a component destroying another object).
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        // Destroys queued meanwhile go into the emptied members and are handled by another round
        // of the loop.
        auto components = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (auto& ref : components) {
            if (Component* c = ref.Get())
                DestroyComponentNow(*c);
        }
        auto objects = std::move(_destroyObjects);
        _destroyObjects.clear();
        for (auto& ref : objects) {
            if (GameObject* o = ref.Get())
                DestroyImmediate(*o);
        }
    }
}

void Runtime::ReleaseOwnedBy(const LifeTokenPtr& token) {
    // Cleared first, so Refs already read as absent while the routines' frames are torn down.
    token->Alive = false;
    _routines.StopAllOwnedBy(token.get());
    _timers.CancelAllOwnedBy(token.get());
}

// OnDisable comes before OnDestroy, and the token stays alive through both, so Refs to the
// component still work there. Erasing comes last, as c must not be used after it.
void Runtime::DestroyComponentNow(Component& c) {
    GameObject& owner = c.Owner();
    if (c._enabledState)
        DisableComponent(c);
    if (c._awoken)
        CallLifecycle("OnDestroy", c, [&] { c.OnDestroy(); });
    ReleaseOwnedBy(c._token);
    auto it = std::find_if(owner._components.begin(), owner._components.end(),
                           [&](auto& p) { return p.get() == &c; });
    if (it != owner._components.end())
        owner._components.erase(it);
}

void Runtime::DestroyImmediate(GameObject& object) {
    if (!object._token->Alive)
        return;
    object._destroyQueued = true;
    // Leave the hierarchy first: OnDisable for everything below.
    if (object._activeInHierarchy) {
        std::vector<GameObject*> on, off;
        object._activeSelf = false;
        // A root has no parent that could be inactive, so it counts as having an active one.
        object.CollectActivationChanges(object._parent ? object._parent->_activeInHierarchy : true, on, off);
        DeactivateObjects(off);
    }
    // Children before parents, each component's OnDestroy once.
    std::vector<GameObject*> all;
    // Parents enter the list before their children, so walking it backwards reaches children
    // first. For A with children B and C, and D below B, the list is A, C, B, D and the order of
    // destruction D, B, C, A.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        all.push_back(o);
        for (auto& child : o->_children)
            stack.push_back(child.get());
    }
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        GameObject* o = *it;
        o->_destroyQueued = true;
        for (size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            // A component that never woke gets no OnDestroy, nor does one already released.
            if (c._awoken && c._token->Alive)
                CallLifecycle("OnDestroy", c, [&] { c.OnDestroy(); });
            c._destroyQueued = true;
            ReleaseOwnedBy(c._token);
        }
        // Cleared after the object's own components are done, so in their OnDestroy a Ref to this
        // object still resolves, while Refs to its children no longer do.
        o->_token->Alive = false;
    }
    // Ownership is taken out of the hierarchy before it is released; object must not be used
    // afterwards.
    if (auto owned = object.DetachFromOwner())
        owned.reset();
}

} // namespace Zorva
