/*
 * Generates the JSON codecs for one in-app message and for a list.
 */
#include "entities/messaging/InAppMessageEntity.h"

#include "platform/json/Json.h"

namespace Zorva {

template struct JsonCodec<InAppMessageEntity>;
template struct JsonCodec<std::vector<InAppMessageEntity>>;

} // namespace Zorva
