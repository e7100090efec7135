/*
 * Generates the JSON codecs for one key and label pair and for a list.
 */
#include "entities/tickets/CMSKeyLabel.h"

#include "platform/json/Json.h"

namespace Zorva {

template struct JsonCodec<CMSKeyLabel>;
template struct JsonCodec<std::vector<CMSKeyLabel>>;

} // namespace Zorva
