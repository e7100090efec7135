#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"
#include "platform/time/DateTime.h"

#include <optional>
#include <tuple>
#include <vector>

namespace Zorva {

// One badge of the account as the service lists it, and the body of adding one.
struct BadgeEntity {
    int AppId = 0;     // the service's record id of the badge's engagement app (not a mini-app id)
    int AppEnumId = 0; // the mini-app id of that app, filled in after download
    NullableString AppDescription;
    int BadgeId = 0;
    NullableString BadgeName;
    NullableString BadgeDescription;
    NullableString BadgeImageAchievedUrl;
    NullableString BadgeImageNotAchievedUrl;
    std::optional<int> AccountId; // above 0: earned by that account
    std::optional<DateTime> AccountBadgeAchievementDateTime;
    int SortOrder = 0;
    bool IsRetired = false; // the badge's app is retired, set after download

    static constexpr auto JsonFields() {
        using T = BadgeEntity;
        return std::tuple{Field("AppId", &T::AppId),
                          Field("AppEnumId", &T::AppEnumId),
                          Field("AppDescription", &T::AppDescription),
                          Field("BadgeId", &T::BadgeId),
                          Field("BadgeName", &T::BadgeName),
                          Field("BadgeDescription", &T::BadgeDescription),
                          Field("BadgeImageAchievedUrl", &T::BadgeImageAchievedUrl),
                          Field("BadgeImageNotAchievedUrl", &T::BadgeImageNotAchievedUrl),
                          Field("AccountId", &T::AccountId),
                          Field("AccountBadgeAchievementDateTime", &T::AccountBadgeAchievementDateTime),
                          Field("SortOrder", &T::SortOrder),
                          Field("IsRetired", &T::IsRetired)};
    }
};

// Read and written through these codecs, instantiated once in BadgeEntity.cpp.
extern template struct JsonCodec<BadgeEntity>;
extern template struct JsonCodec<std::vector<BadgeEntity>>;

} // namespace Zorva
