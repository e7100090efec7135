/*
 * Gives each network status its name for log lines; a value outside the enum also reads as
 * "Offline".
 */
#include "core/NetworkStatusEnum.h"

namespace Zorva {

const char* NetworkStatusName(NetworkStatusEnum status) {
    switch (status) {
    case NetworkStatusEnum::OnlineViaCarrier:
        return "OnlineViaCarrier";
    case NetworkStatusEnum::OnlineViaLocal:
        return "OnlineViaLocal";
    case NetworkStatusEnum::Offline:
        break;
    }
    return "Offline";
}

} // namespace Zorva
