#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"
#include "platform/time/DateTime.h"

#include <tuple>
#include <vector>

namespace Zorva {

// One in-app message, as the service chose it for the user.
struct InAppMessageEntity {
    int UmbracoId = 0;               // the message's id; the key of the local status map
    NullableString FilterParameters; // the service's targeting, carried
    NullableString MessageTitle;
    NullableString MessageSubtitle;
    NullableString MessageText; // may hold simple HTML
    NullableString ButtonLink;  // opened by the viewer's button; empty: no button
    NullableString ButtonLinkTitle;
    DateTime StartDate;
    int MessageStatus = 0; // a MessageStatus; overwritten from the status map when shown
    NullableString ImageUrl;

    static constexpr auto JsonFields() {
        return std::tuple{Field("UmbracoId", &InAppMessageEntity::UmbracoId),
                          Field("FilterParameters", &InAppMessageEntity::FilterParameters),
                          Field("MessageTitle", &InAppMessageEntity::MessageTitle),
                          Field("MessageSubtitle", &InAppMessageEntity::MessageSubtitle),
                          Field("MessageText", &InAppMessageEntity::MessageText),
                          Field("ButtonLink", &InAppMessageEntity::ButtonLink),
                          Field("ButtonLinkTitle", &InAppMessageEntity::ButtonLinkTitle),
                          Field("StartDate", &InAppMessageEntity::StartDate),
                          Field("MessageStatus", &InAppMessageEntity::MessageStatus),
                          Field("ImageUrl", &InAppMessageEntity::ImageUrl)};
    }
};

// Read and written through these codecs, instantiated once in InAppMessageEntity.cpp.
extern template struct JsonCodec<InAppMessageEntity>;
extern template struct JsonCodec<std::vector<InAppMessageEntity>>;

} // namespace Zorva
