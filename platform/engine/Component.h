#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <functional>
#include <string>

namespace Zorva {

class GameObject;
class Runtime;
class RectTransform;

// Whether a component's Update needs frames of its own. The app sleeps while no frame is due, so a
// component that animates or keeps time says EveryFrame (the default for one that overrides
// Update); one whose Update only reacts to input or to what other work changed says OnChange and is
// called in every frame that runs for any other reason.
enum class UpdatePace { EveryFrame, OnChange };

// Behaviour attached to a game object. The runtime calls, in this order:
//   Awake     once, when the component is created in a live scene (for a scene being loaded: after
//             every object of the scene exists, before any OnEnable of that scene);
//   OnEnable  each time it becomes active and enabled;
//   Start     once, before its first Update;
//   Update    every frame while active and enabled;
//   OnDisable each time it stops being active and enabled;
//   OnDestroy once, when it is destroyed (at the end of the frame of Destroy).
// Routines end when the component is destroyed or its object becomes inactive; delayed calls and
// event subscriptions made with it as owner end when it is destroyed.
class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& Owner() const { return *_gameObject; }
    RectTransform& Transform() const;
    Runtime& GetRuntime() const;
    const std::string& Name() const;
    // The class name, and "Class on Path/Of/Object" for log lines.
    std::string TypeName() const;
    std::string Describe() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Active in the hierarchy and enabled: the state in which it updates.
    bool IsActiveAndEnabled() const { return _enabledState; }
    bool IsDestroyed() const { return !_token->Alive; }
    // Removes this component from its object at the end of the frame (OnDisable, then OnDestroy).
    void Destroy();

    // Starts a routine owned by this component. It runs at once until its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Calls fn after delay seconds of frame time (repeating every interval when interval > 0),
    // unless this component is destroyed first.
    uint64_t DelayCall(std::function<void()> fn, float delaySeconds, float repeatSeconds = 0);
    void CancelDelayedCall(uint64_t id);
    void CancelDelayedCalls();

    const LifeTokenPtr& LifeTokenOf() const { return _token; }
    UpdatePace GetUpdatePace() const { return _updatePace; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Components that do not override Update are called once and then left out of the frame.
    virtual void Update() { _wantsUpdate = false; }
    void SetUpdatePace(UpdatePace pace) { _updatePace = pace; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The object's rectangle was given other values (anchors, pivot, position, size, scale or
    // rotation).
    virtual void OnRectTransformChanged() {}
    // The object's children changed: one was added, removed, moved among its siblings, shown or
    // hidden, or given another rectangle.
    virtual void OnTransformChildrenChanged() {}

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* _gameObject = nullptr;
    LifeTokenPtr _token = std::make_shared<LifeToken>();
    bool _enabled = true;
    bool _enabledState = false; // OnEnable called and OnDisable not yet
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _wantsUpdate = true;
    UpdatePace _updatePace = UpdatePace::EveryFrame;
    bool _destroyQueued = false;
    int _updateSlot = -1;
    const char* _typeName = nullptr;
};

} // namespace Zorva
