#pragma once

#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <string>
#include <tuple>

namespace Zorva {

// One app registered on an account. This card app's registration is the first one whose Type is
// AppTypeEnum::Zorva.
struct AppEntity {
    int Id = 0;           // the registration id
    NullableString Token; // the registration's token
    int Type = 0;         // an AppTypeEnum value

    static constexpr auto JsonFields() {
        return std::tuple{Field("Id", &AppEntity::Id), Field("Token", &AppEntity::Token),
                          Field("Type", &AppEntity::Type)};
    }
};

} // namespace Zorva
