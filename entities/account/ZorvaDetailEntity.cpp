/*
 * Instantiates the JSON codec that the header declares as extern.
 */
#include "entities/account/ZorvaDetailEntity.h"

#include "platform/json/Json.h"

namespace Zorva {

template struct JsonCodec<ZorvaDetailEntity>;

} // namespace Zorva
