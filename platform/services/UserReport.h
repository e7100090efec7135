#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Zorva {

// A name and its value: a dimension (a value reports are counted by), a field (a text a person
// reads) or an item of device data.
struct UserReportNamedValue {
    std::string Name;
    std::string Value;
};

// A picture of a report: PNG data in Base64 with its size in pixels.
struct UserReportScreenshot {
    int Width = 0;
    int Height = 0;
    std::string DataBase64;
};

// A problem report as the user-report client builds it and the report service receives it.
struct UserReport {
    // The report service's name for it, once it has arrived there.
    std::string Identifier;
    std::string ProjectIdentifier;
    std::string Summary;
    std::vector<UserReportNamedValue> Dimensions;
    std::vector<UserReportNamedValue> Fields;
    // What the client knows of the device and the app ("Platform", "Version", ...).
    std::vector<UserReportNamedValue> DeviceMetadata;
    // A small copy of the latest screenshot, for the form and for lists of reports.
    UserReportScreenshot Thumbnail;
    // The screenshots taken since the last report, oldest first.
    std::vector<UserReportScreenshot> Screenshots;

    // The value of the first item of device data of that name, or the fallback.
    const std::string& DeviceMetadataValue(const std::string& name, const std::string& fallback) const {
        for (const UserReportNamedValue& item : DeviceMetadata) {
            if (item.Name == name)
                return item.Value;
        }
        return fallback;
    }
};

using UserReportPtr = std::shared_ptr<UserReport>;

} // namespace Zorva
