/*
 * Instantiates the JSON codecs for one engagement activity event and for a list.
 */
#include "entities/badges/EngagementActivityEvent.h"

#include "platform/json/Json.h"

namespace Zorva {

template struct JsonCodec<EngagementActivityEvent>;
template struct JsonCodec<std::vector<EngagementActivityEvent>>;

} // namespace Zorva
