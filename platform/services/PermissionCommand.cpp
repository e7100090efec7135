/*
 * Turns a three-word script line into a change of the settable permissions: either one
 * permission's state, or the answer that requests in the ask state will get. The last word is
 * checked before the target is looked at, so a bad line fails without changing anything. The
 * permissions object is captured by reference and must exist whenever the command runs.
 */
#include "platform/services/PermissionCommand.h"

#include "platform/engine/ScriptCommands.h"
#include "platform/services/SettablePermissions.h"

#include <optional>

namespace Zorva {

namespace {

std::optional<PermissionState> StateNamed(const std::string& name) {
    if (name == "granted")
        return PermissionState::Granted;
    if (name == "denied")
        return PermissionState::Denied;
    if (name == "ask")
        return PermissionState::Ask;
    return std::nullopt;
}

// Other text passes unchanged, so a full permission name works, and a misspelt one is stored as it
// stands without an error.
std::string PermissionNamed(const std::string& name) {
    if (name == "camera")
        return PermissionName::Camera;
    if (name == "location")
        return PermissionName::CoarseLocation;
    return name;
}

} // namespace

void RegisterPermissionCommand(ScriptCommands& commands, SettablePermissions& permissions,
                               LifeTokenPtr owner) {
    commands.Register(
        "permission",
        "permission camera|location|NAME granted|denied|ask, or permission answer granted|denied",
        [&permissions](const ScriptLine& l) {
            if (l.Words.size() != 3)
                return ScriptResult::Fail("usage");
            auto state = StateNamed(l.Words[2]);
            if (!state)
                return ScriptResult::Fail("usage");
            if (l.Words[1] == "answer") {
                // Ask is a state but not an answer: a request has to end in granted or denied.
                if (*state == PermissionState::Ask)
                    return ScriptResult::Fail("usage");
                permissions.AnswerWhenAsked = *state;
            } else {
                permissions.Set(PermissionNamed(l.Words[1]), *state);
            }
            ScriptResult r;
            r.Then.Frames = 1;
            return r;
        },
        std::move(owner));
}

} // namespace Zorva
