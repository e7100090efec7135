/*
 * Instantiates the JSON codecs for one badge and for a list.
 */
#include "entities/badges/BadgeEntity.h"

#include "platform/json/Json.h"

namespace Zorva {

template struct JsonCodec<BadgeEntity>;
template struct JsonCodec<std::vector<BadgeEntity>>;

} // namespace Zorva
