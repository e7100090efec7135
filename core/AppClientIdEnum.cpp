/*
 * Turns app client ids into names and back; parsing ignores case and compares with the names the
 * other function returns, so the two agree.
 */
#include "core/AppClientIdEnum.h"

#include "platform/base/TextCase.h"

namespace Zorva {

AppClientIdEnum ParseAppClientId(std::string_view name) {
    // An id missing from this list parses as Unknown, even if the switch below names it.
    for (AppClientIdEnum id : {AppClientIdEnum::Unknown, AppClientIdEnum::QUAV, AppClientIdEnum::Yorl}) {
        if (EqualsIgnoreCase(name, AppClientIdName(id)))
            return id;
    }
    return AppClientIdEnum::Unknown;
}

std::string AppClientIdName(AppClientIdEnum id) {
    switch (id) {
    case AppClientIdEnum::QUAV:
        return "QUAV";
    case AppClientIdEnum::Yorl:
        return "Yorl";
    case AppClientIdEnum::Unknown:
        break;
    }
    return "Unknown";
}

} // namespace Zorva
