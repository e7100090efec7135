/*
 * Generates the JSON codecs for one engagement app and for a list.
 */
#include "entities/engagement/EngagementApp.h"

#include "platform/json/Json.h"

namespace Zorva {

template struct JsonCodec<EngagementApp>;
template struct JsonCodec<std::vector<EngagementApp>>;

} // namespace Zorva
