#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <tuple>
#include <vector>

namespace Zorva {

// One mini-app of the service's catalogue of engagement apps, and its release state.
struct EngagementApp {
    int Id = 0;    // the record's id
    int AppId = 0; // a MiniAppId
    NullableString Description;
    int Status = 0; // an EngagementAppStatus

    static constexpr auto JsonFields() {
        return std::tuple{Field("Id", &EngagementApp::Id), Field("AppId", &EngagementApp::AppId),
                          Field("Description", &EngagementApp::Description),
                          Field("Status", &EngagementApp::Status)};
    }
};

// Read and written through these codecs, instantiated once in EngagementApp.cpp.
extern template struct JsonCodec<EngagementApp>;
extern template struct JsonCodec<std::vector<EngagementApp>>;

} // namespace Zorva
