#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"
#include "platform/time/DateTime.h"

#include <optional>
#include <tuple>

namespace Zorva {

// The description of the user sent with the message request, from which the service chooses the
// messages.
struct InAppMessageFilterSettingsEntity {
    bool HasAddOn = false; // a member of the membership is an add-on member
    bool IsMember = false; // the account has a membership (active or not)
    std::optional<DateTime> MemberExpirationDate;
    int Age = 0; // whole years; 0 when the birthday is unknown
    NullableString ZipCode;
    NullableString MembershipLevel;
    NullableString MemberNumber;
    NullableString Email;
    NullableString AppVersion;

    static constexpr auto JsonFields() {
        return std::tuple{
            Field("HasAddOn", &InAppMessageFilterSettingsEntity::HasAddOn),
            Field("IsMember", &InAppMessageFilterSettingsEntity::IsMember),
            Field("MemberExpirationDate", &InAppMessageFilterSettingsEntity::MemberExpirationDate),
            Field("Age", &InAppMessageFilterSettingsEntity::Age),
            Field("ZipCode", &InAppMessageFilterSettingsEntity::ZipCode),
            Field("MembershipLevel", &InAppMessageFilterSettingsEntity::MembershipLevel),
            Field("MemberNumber", &InAppMessageFilterSettingsEntity::MemberNumber),
            Field("Email", &InAppMessageFilterSettingsEntity::Email),
            Field("AppVersion", &InAppMessageFilterSettingsEntity::AppVersion)};
    }
};

// Written through this codec, instantiated once in InAppMessageFilterSettingsEntity.cpp.
extern template struct JsonCodec<InAppMessageFilterSettingsEntity>;

} // namespace Zorva
