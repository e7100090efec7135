/*
 * Compiles the codecs of a single place and of a list of places.
 */
#include "entities/tours/TourItem.h"

#include "platform/json/Json.h"

namespace Zorva {

template struct JsonCodec<TourItem>;
template struct JsonCodec<std::vector<TourItem>>;

} // namespace Zorva
