/*
 * Passes a component's requests on to its game object and to the runtime, which do the work.
 * Routines and delayed calls are handed over with the component's life token, which is also the
 * key for stopping them in bulk. The object pointer is set on attaching, after the constructor has
 * run, so a constructor must not call anything here that needs the object or the runtime.
 */
#include "platform/engine/Component.h"

#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

#include <cstdlib>
#include <cxxabi.h>

namespace Zorva {

Component::~Component() {
    // The token is shared and may outlive the component; holders read this flag instead of
    // touching a dead pointer.
    _token->Alive = false;
}

RectTransform& Component::Transform() const {
    return _gameObject->Transform();
}

Runtime& Component::GetRuntime() const {
    return _gameObject->GetRuntime();
}

const std::string& Component::Name() const {
    return _gameObject->Name();
}

std::string Component::TypeName() const {
    int status = 0;
    // The demangled name is allocated with malloc and must be released with free, which accepts
    // null. If demangling fails, the raw type name is used.
    char* demangled = abi::__cxa_demangle(_typeName, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : (_typeName ? _typeName : "Component");
    std::free(demangled);
    // Keeps what follows the last "::", so "Zorva::DesktopSystem" becomes "DesktopSystem".
    if (auto colon = name.rfind("::"); colon != std::string::npos)
        name = name.substr(colon + 2);
    return name;
}

std::string Component::Describe() const {
    return TypeName() + " on " + _gameObject->Path();
}

void Component::Destroy() {
    GetRuntime().QueueDestroy(*this);
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    // The flag is stored even when nothing else happens now, since Attach reads it before it
    // enables a component.
    _enabled = enabled;
    if (!_gameObject->ActiveInHierarchy() || _destroyQueued)
        return;
    auto& runtime = GetRuntime();
    if (enabled) {
        // Awake has to come before the first OnEnable, and a component enabled late may not have
        // had it yet.
        if (!_awoken)
            runtime.AwakeComponent(*this);
        runtime.EnableComponent(*this);
    } else {
        runtime.DisableComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    auto& runtime = GetRuntime();
    // Only the object's active state and the component's life count here; a disabled component on
    // an active object can still start routines.
    if (!_gameObject->ActiveInHierarchy() || !_token->Alive) {
        Log::Warning("Routine not started: " + Describe() + " is inactive");
        // The caller gets a handle with a state of its own, so it needs no special case for a
        // refused start.
        return RoutineHandle(std::make_shared<RoutineState>(RoutineState{true, true}));
    }
    return runtime.Routines().Start(std::move(routine), _token, Describe(), runtime.FrameCount(),
                                    runtime.Time());
}

void Component::StopRoutine(const RoutineHandle& handle) {
    GetRuntime().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    GetRuntime().Routines().StopAllOwnedBy(_token.get());
}

uint64_t Component::DelayCall(std::function<void()> fn, float delaySeconds, float repeatSeconds) {
    auto& runtime = GetRuntime();
    // The due time is absolute: at time 10 a delay of 0.5 gives 10.5. Unlike StartRoutine, this
    // does not require the object to be active.
    return runtime.DelayedCalls().Add(std::move(fn), runtime.Time() + delaySeconds, repeatSeconds, _token,
                                      Describe());
}

void Component::CancelDelayedCall(uint64_t id) {
    GetRuntime().DelayedCalls().Cancel(id);
}

void Component::CancelDelayedCalls() {
    GetRuntime().DelayedCalls().CancelAllOwnedBy(_token.get());
}

} // namespace Zorva
