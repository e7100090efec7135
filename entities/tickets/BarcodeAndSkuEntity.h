#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <tuple>
#include <vector>

namespace Zorva {

// The code to show for one product code.
struct BarcodeAndSkuEntity {
    NullableString Barcode;
    NullableString SKU;

    static constexpr auto JsonFields() {
        return std::tuple{Field("Barcode", &BarcodeAndSkuEntity::Barcode),
                          Field("SKU", &BarcodeAndSkuEntity::SKU)};
    }
};

// Read and written through these codecs, instantiated once in BarcodeAndSkuEntity.cpp.
extern template struct JsonCodec<BarcodeAndSkuEntity>;
extern template struct JsonCodec<std::vector<BarcodeAndSkuEntity>>;

} // namespace Zorva
