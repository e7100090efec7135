#pragma once

#include "platform/base/Event.h"
#include "platform/base/Random.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ServiceRegistry.h"
#include "platform/engine/Timers.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Zorva {

class GameObject;
class Component;
class ScriptCommands;

// Where a frame hook of a platform service runs within a frame.
enum class FramePhase {
    Input,      // before scenes and updates: device events, finished transfers
    LateUpdate, // after routines and delayed calls: tweens
    EndOfFrame, // after deferred destroys
};

// The component runtime. One frame runs, in order: input hooks, scene loading, Start of new
// components, Update, routines, delayed calls, late hooks, deferred destroys, end-of-frame hooks.
// Time never comes from the wall clock: the caller passes each frame's duration to Step, so tests
// advance time by hand and the app paces itself.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime constructed last and still alive.
    static Runtime* Current();

    // Advances frame time by deltaSeconds (clamped to MaximumDeltaTime) and runs one frame.
    void Step(double deltaSeconds);
    // Lets frame time pass without running a frame, for a wait in which nothing was due. Unlike a
    // frame's delta it is not clamped, so delayed calls and routine waits keep to the clock.
    void PassIdleTime(double seconds);
    // Runs frames of frameSeconds until at least seconds have passed.
    void Advance(double seconds, double frameSeconds = 1.0 / 60.0);

    double Time() const { return _time; }
    float DeltaTime() const { return float(_deltaTime); }
    uint64_t FrameCount() const { return _frame; }
    double MaximumDeltaTime = 1.0 / 3.0;

    // The canvas every root rectangle lays out in: a phone in layout units.
    Vector2 ReferenceResolution{1080, 1920};

    SceneManager& Scenes() { return *_scenes; }
    Input& GetInput() { return _input; }
    RoutineScheduler& Routines() { return _routines; }
    Timers& DelayedCalls() { return _timers; }
    IRandom& Rng() { return *_random; }
    // The platform services (HTTP, store, audio, ...) the app or a test registered for this run.
    ServiceRegistry& Services() { return _services; }
    // The automation commands that features and platform services add for the script runner.
    ScriptCommands& Commands() { return *_commands; }
    void SetRandom(std::unique_ptr<IRandom> random) { _random = std::move(random); }

    // A call in the given phase of every frame until removed or its owner is destroyed.
    uint64_t AddFrameHook(FramePhase phase, std::function<void()> fn, LifeTokenPtr owner = nullptr);
    void RemoveFrameHook(uint64_t id);

    // The frame time that never comes.
    static constexpr double Never = std::numeric_limits<double>::infinity();
    // When the next frame has something to do, in frame time. Time() when it has work at once or
    // something runs in every frame: a scene load, components to start or destroy, a component
    // updating at UpdatePace::EveryFrame, a routine waiting for the next frame or for a condition,
    // a due-time source asking for frames (running tweens). Otherwise the earliest routine
    // wake-up, delayed call or source's due time; Never when only input or background work (a
    // transfer, a decode) can change anything. The app sleeps until then.
    double NextDueTime() const;
    // What the next frame is due for, in words (for logs and tests).
    std::string DescribeNextDue() const;
    // Gives a platform service a say in NextDueTime: nextDue returns the frame time at which it
    // next needs a frame (Time() or earlier: the next one; Never: none), until the source is
    // removed or its owner is destroyed.
    uint64_t AddDueTimeSource(std::string name, std::function<double()> nextDue,
                              LifeTokenPtr owner = nullptr);
    void RemoveDueTimeSource(uint64_t id);

    // A new root object in the active scene.
    GameObject& CreateObject(std::string name);
    // Calls fn after delaySeconds of frame time; not tied to any component.
    uint64_t CallLater(std::function<void()> fn, double delaySeconds);

    void Quit();
    bool IsQuitRequested() const { return _quit; }
    Event<> OnQuit;

    // Lifecycle, used by game objects and components.
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void DestroyImmediate(GameObject& object);
    void ActivateObjects(const std::vector<GameObject*>& objects);
    void DeactivateObjects(const std::vector<GameObject*>& objects);
    void AwakeComponent(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);

private:
    void RunHooks(FramePhase phase);
    void RunStarts();
    void RunUpdates();
    void RunDestroys();
    void DestroyComponentNow(Component& c);
    void ReleaseOwnedBy(const LifeTokenPtr& token);
    double NextDue(std::string* what) const;

    struct Hook {
        uint64_t Id;
        FramePhase Phase;
        std::function<void()> Fn;
        LifeTokenPtr Owner;
        bool HasOwner;
        bool Removed = false;
    };

    // First, so it goes last: components still reach services while the scenes unload.
    ServiceRegistry _services;
    std::unique_ptr<ScriptCommands> _commands;
    double _time = 0;
    double _deltaTime = 0;
    uint64_t _frame = 0;
    bool _quit = false;
    Input _input;
    RoutineScheduler _routines;
    Timers _timers;
    std::unique_ptr<IRandom> _random;
    std::unique_ptr<SceneManager> _scenes;
    std::vector<Hook> _hooks;
    uint64_t _nextHookId = 1;
    struct DueTimeSource {
        uint64_t Id;
        std::string Name;
        std::function<double()> NextDue;
        LifeTokenPtr Owner;
    };
    std::vector<DueTimeSource> _dueSources;
    std::vector<Ref<Component>> _startQueue;
    std::vector<Component*> _updaters;
    bool _updatersDirty = false;
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    Runtime* _previous = nullptr;
};

} // namespace Zorva
