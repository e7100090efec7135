#pragma once

#include "entities/tickets/BarcodeAndSkuEntity.h"
#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <tuple>
#include <vector>

namespace Zorva {

// The answer of GetBarcodesBySKUs: the codes of the product codes asked for; ResponseCode 0 is
// success.
struct BarcodeBySkuServiceEntity {
    int ResponseCode = 0;
    NullableString ResponseMessage;
    std::vector<BarcodeAndSkuEntity> Barcodes;

    static constexpr auto JsonFields() {
        return std::tuple{Field("ResponseCode", &BarcodeBySkuServiceEntity::ResponseCode),
                          Field("ResponseMessage", &BarcodeBySkuServiceEntity::ResponseMessage),
                          Field("Barcodes", &BarcodeBySkuServiceEntity::Barcodes)};
    }
};

// Read and written through this codec, instantiated once in BarcodeBySkuServiceEntity.cpp.
extern template struct JsonCodec<BarcodeBySkuServiceEntity>;

} // namespace Zorva
