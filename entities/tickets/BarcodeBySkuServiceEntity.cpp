/*
 * Generates the JSON codec for the answer to a barcode lookup.
 */
#include "entities/tickets/BarcodeBySkuServiceEntity.h"

#include "platform/json/Json.h"

namespace Zorva {

template struct JsonCodec<BarcodeBySkuServiceEntity>;

} // namespace Zorva
