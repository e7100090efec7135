/*
 * Gives each permission state a fixed lower-case name; a value outside the enumerators reads as
 * "ask".
 */
#include "platform/services/IPermissions.h"

namespace Zorva {

const char* PermissionStateName(PermissionState state) {
    switch (state) {
    case PermissionState::Granted:
        return "granted";
    case PermissionState::Denied:
        return "denied";
    case PermissionState::Ask:
        return "ask";
    }
    return "ask";
}

} // namespace Zorva
