#pragma once

#include "platform/services/IPermissions.h"

#include <map>
#include <string>
#include <vector>

namespace Zorva {

// Permissions whose states are set by their owner (the desktop's settings, a test, the
// automation). A request of a permission in the "ask" state is answered at the next Poll with
// AnswerWhenAsked, as a person tapping the dialog's button would; granted and denied ones are
// not asked again.
class SettablePermissions : public IPermissions {
public:
    PermissionState State(const std::string& permission) const override;
    void RequestUserPermission(const std::string& permission) override;
    void Poll() override;

    void Set(const std::string& permission, PermissionState state);
    // Forgets every setting: all permissions read as DefaultState again.
    void Reset();

    PermissionState DefaultState = PermissionState::Granted;
    PermissionState AnswerWhenAsked = PermissionState::Granted;
    // Every request, in order.
    const std::vector<std::string>& Requests() const { return _requests; }

protected:
    // A permission got a new state (set or answered).
    virtual void Changed() {}
    const std::map<std::string, PermissionState>& Settings() const { return _states; }

private:
    std::map<std::string, PermissionState> _states;
    std::vector<std::string> _requests;
    std::vector<std::string> _pending;
};

} // namespace Zorva
