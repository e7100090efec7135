#pragma once

#include "platform/services/UserReport.h"

#include <string>

namespace Zorva {

// The report's form on the wire:
//   {"ProjectIdentifier", "Summary", "Dimensions": [{"Name", "Value"}], "Fields": [...],
//    "DeviceMetadata": [...], "Thumbnail": {"Width", "Height", "DataBase64"}, "Screenshots": [...]}
// and the service's answer {"Identifier": "..."}.
class UserReportJson {
public:
    static std::string Write(const UserReport& report);
    // The identifier the service gave the report; empty when the answer holds none.
    static std::string ReadIdentifier(const std::string& answer);
};

} // namespace Zorva
