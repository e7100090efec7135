#include "entities/messaging/InAppMessageStatusMap.h"

#include "platform/json/Json.h"

namespace Zorva {

template struct JsonCodec<InAppMessageStatusMap>;

} // namespace Zorva
