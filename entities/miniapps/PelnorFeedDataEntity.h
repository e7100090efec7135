#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <tuple>
#include <vector>

namespace Zorva {

// One issue of the member publication offered to the signed-in member.
struct PelnorFeedDataEntity {
    NullableString PelnorPdfTitle;     // the button's label
    NullableString PelnorImageUrl;     // the cover picture; may be empty
    NullableString PelnorPdfUrl;       // the document itself; kept, not opened
    NullableString PelnorPdfViewerUrl; // the online viewer

    static constexpr auto JsonFields() {
        return std::tuple{Field("PelnorPdfTitle", &PelnorFeedDataEntity::PelnorPdfTitle),
                          Field("PelnorImageUrl", &PelnorFeedDataEntity::PelnorImageUrl),
                          Field("PelnorPdfUrl", &PelnorFeedDataEntity::PelnorPdfUrl),
                          Field("PelnorPdfViewerUrl", &PelnorFeedDataEntity::PelnorPdfViewerUrl)};
    }
};

// Read and written through these codecs, instantiated once in PelnorFeedDataEntity.cpp.
extern template struct JsonCodec<PelnorFeedDataEntity>;
extern template struct JsonCodec<std::vector<PelnorFeedDataEntity>>;

} // namespace Zorva
