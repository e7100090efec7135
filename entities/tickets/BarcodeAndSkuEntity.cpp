/*
 * Generates the JSON codecs for one barcode and SKU pair and for a list.
 */
#include "entities/tickets/BarcodeAndSkuEntity.h"

#include "platform/json/Json.h"

namespace Zorva {

template struct JsonCodec<BarcodeAndSkuEntity>;
template struct JsonCodec<std::vector<BarcodeAndSkuEntity>>;

} // namespace Zorva
