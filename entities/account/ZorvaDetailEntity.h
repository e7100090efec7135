#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <string>
#include <tuple>

namespace Zorva {

// This device's registration of the card app on the account, as the sign-in answer carries it and
// as the card details update sends it back.
struct ZorvaDetailEntity {
    int Id = 0; // the card app entry on the account
    NullableString Token;
    NullableString DeviceUUID;
    NullableString AppSettings; // JSON text of the preferences saved remotely
    NullableString DeviceNickname;
    NullableString AppVersion;

    static constexpr auto JsonFields() {
        return std::tuple{Field("Id", &ZorvaDetailEntity::Id),
                          Field("Token", &ZorvaDetailEntity::Token),
                          Field("DeviceUUID", &ZorvaDetailEntity::DeviceUUID),
                          Field("AppSettings", &ZorvaDetailEntity::AppSettings),
                          Field("DeviceNickname", &ZorvaDetailEntity::DeviceNickname),
                          Field("AppVersion", &ZorvaDetailEntity::AppVersion)};
    }
};

// Read and written through this codec, instantiated once in ZorvaDetailEntity.cpp: the card details
// update sends the record whole.
extern template struct JsonCodec<ZorvaDetailEntity>;

} // namespace Zorva
