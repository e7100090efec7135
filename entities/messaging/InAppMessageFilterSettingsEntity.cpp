/*
 * Generates the JSON codec for the user description that selects messages.
 */
#include "entities/messaging/InAppMessageFilterSettingsEntity.h"

#include "platform/json/Json.h"

namespace Zorva {

template struct JsonCodec<InAppMessageFilterSettingsEntity>;

} // namespace Zorva
