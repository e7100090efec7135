#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <optional>
#include <tuple>
#include <vector>

namespace Zorva {

// What an engagement activity was.
enum class EngagementActivityEventType { LocationScan = 10, BadgeEarned = 20 };

// One engagement activity of the signed-in account, sent to the service.
struct EngagementActivityEvent {
    int AccountId = 0;
    std::optional<int> AppId; // the tour's mini-app id
    NullableString LocationId;
    int Type = 0; // an EngagementActivityEventType
    NullableString Description;
    NullableString EngagementContent; // the tour item as JSON text

    static constexpr auto JsonFields() {
        using T = EngagementActivityEvent;
        return std::tuple{
            Field("AccountId", &T::AccountId),     Field("AppId", &T::AppId),
            Field("LocationId", &T::LocationId),   Field("Type", &T::Type),
            Field("Description", &T::Description), Field("EngagementContent", &T::EngagementContent)};
    }
};

// Read and written through these codecs, instantiated once in EngagementActivityEvent.cpp.
extern template struct JsonCodec<EngagementActivityEvent>;
extern template struct JsonCodec<std::vector<EngagementActivityEvent>>;

} // namespace Zorva
