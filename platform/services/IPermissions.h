#pragma once

#include "platform/base/Event.h"

#include <string>

namespace Zorva {

// The platform's runtime permissions, by their platform names.
namespace PermissionName {
constexpr const char* CoarseLocation = "android.permission.ACCESS_COARSE_LOCATION";
constexpr const char* Camera = "android.permission.CAMERA";
} // namespace PermissionName

enum class PermissionState {
    Granted,
    Denied,
    Ask, // not decided yet: a request asks the user
};

// "granted", "denied", "ask".
const char* PermissionStateName(PermissionState state);

class IPermissions {
public:
    virtual ~IPermissions() = default;

    virtual PermissionState State(const std::string& permission) const = 0;
    bool HasUserAuthorizedPermission(const std::string& permission) const {
        return State(permission) == PermissionState::Granted;
    }
    // Asks the user when the permission is not decided; returns at once. The answer, if any, arrives
    // in a later Poll.
    virtual void RequestUserPermission(const std::string& permission) = 0;
    // Main thread, once a frame.
    virtual void Poll() = 0;

    // Raised in Poll with the permission and whether it was granted.
    Event<const std::string&, bool> OnPermissionAnswered;
};

} // namespace Zorva
