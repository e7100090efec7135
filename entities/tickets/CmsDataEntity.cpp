/*
 * Generates the JSON codec for the show content that tickets and slots point to.
 */
#include "entities/tickets/CmsDataEntity.h"

#include "platform/json/Json.h"

namespace Zorva {

template struct JsonCodec<CmsDataEntity>;

} // namespace Zorva
