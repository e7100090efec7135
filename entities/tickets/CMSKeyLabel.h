#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <tuple>
#include <vector>

namespace Zorva {

// A key and its label. Content items carry some properties as an array of these; their readers
// take the first element, or nothing when the array is empty.
struct CMSKeyLabel {
    NullableString key;
    NullableString label;

    static constexpr auto JsonFields() {
        return std::tuple{Field("key", &CMSKeyLabel::key), Field("label", &CMSKeyLabel::label)};
    }
};

// Read and written through these codecs, instantiated once in CMSKeyLabel.cpp.
extern template struct JsonCodec<CMSKeyLabel>;
extern template struct JsonCodec<std::vector<CMSKeyLabel>>;

} // namespace Zorva
