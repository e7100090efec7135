#pragma once

#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <string>
#include <tuple>

namespace Zorva {

// A phone number of a contact. In the validation options answer the service fills only what may be
// shown.
struct PhoneEntity {
    int PhoneId = 0;
    int PhoneType = 0;                     // a PhoneTypeEnum value
    NullableString PhoneNumber;            // as displayed
    bool AcceptsTexts = false;             // can receive text messages
    NullableString UnformattedPhoneNumber; // digits only

    static constexpr auto JsonFields() {
        return std::tuple{Field("PhoneId", &PhoneEntity::PhoneId),
                          Field("PhoneType", &PhoneEntity::PhoneType),
                          Field("PhoneNumber", &PhoneEntity::PhoneNumber),
                          Field("AcceptsTexts", &PhoneEntity::AcceptsTexts),
                          Field("UnformattedPhoneNumber", &PhoneEntity::UnformattedPhoneNumber)};
    }
};

} // namespace Zorva
