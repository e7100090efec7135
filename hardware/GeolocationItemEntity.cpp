/*
 * Instantiates the JSON codecs for one building and for a list.
 */
#include "hardware/GeolocationItemEntity.h"

#include "platform/json/Json.h"

namespace Zorva {

template struct JsonCodec<GeolocationItemEntity>;
template struct JsonCodec<std::vector<GeolocationItemEntity>>;

} // namespace Zorva
