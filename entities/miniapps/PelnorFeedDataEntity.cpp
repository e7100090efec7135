/*
 * Generates the JSON codecs for one publication issue and for a list.
 */
#include "entities/miniapps/PelnorFeedDataEntity.h"

#include "platform/json/Json.h"

namespace Zorva {

template struct JsonCodec<PelnorFeedDataEntity>;
template struct JsonCodec<std::vector<PelnorFeedDataEntity>>;

} // namespace Zorva
