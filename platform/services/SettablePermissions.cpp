/*
 * Keeps permission states in a map and decides requests in two steps: a request in the ask state
 * is queued once, and Poll stores the answer and then raises the event. A request for a permission
 * already decided is only recorded.
 */
#include "platform/services/SettablePermissions.h"

#include "platform/base/Log.h"

#include <algorithm>

namespace Zorva {

PermissionState SettablePermissions::State(const std::string& permission) const {
    auto it = _states.find(permission);
    return it == _states.end() ? DefaultState : it->second;
}

void SettablePermissions::RequestUserPermission(const std::string& permission) {
    _requests.push_back(permission);
    if (State(permission) == PermissionState::Ask &&
        std::find(_pending.begin(), _pending.end(), permission) == _pending.end())
        _pending.push_back(permission);
}

void SettablePermissions::Poll() {
    if (_pending.empty())
        return;
    // Emptied before the loop, so a request made from an event handler waits for the next Poll and
    // does not disturb this iteration.
    std::vector<std::string> asked;
    asked.swap(_pending);
    for (const std::string& permission : asked) {
        if (State(permission) != PermissionState::Ask)
            continue; // decided meanwhile
        // An answer of Ask would leave the permission undecided, so it counts as denied.
        PermissionState answer =
            AnswerWhenAsked == PermissionState::Ask ? PermissionState::Denied : AnswerWhenAsked;
        _states[permission] = answer;
        Changed();
        Log::Info("Permission " + permission + " asked: " + PermissionStateName(answer));
        OnPermissionAnswered.Raise(permission, answer == PermissionState::Granted);
    }
}

void SettablePermissions::Set(const std::string& permission, PermissionState state) {
    _states[permission] = state;
    Changed();
}

// The record of requests and the two public defaults stay.
void SettablePermissions::Reset() {
    _states.clear();
    _pending.clear();
    Changed();
}

} // namespace Zorva
