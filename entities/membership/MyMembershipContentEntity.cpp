/*
 * Generates the JSON codecs for one membership level's content and for a list of levels.
 */
#include "entities/membership/MyMembershipContentEntity.h"

#include "platform/json/Json.h"

namespace Zorva {

template struct JsonCodec<MyMembershipContentEntity>;
template struct JsonCodec<std::vector<MyMembershipContentEntity>>;

} // namespace Zorva
