#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Zorva::Service {

// A project of the report service: the reports of one build of the app go to one project.
struct ReportProject {
    std::string Identifier;
    std::string Name;
};

// A name and its value: a dimension, a field or an item of device data of a report.
struct ReportValue {
    std::string Name;
    std::string Value;
};

// A picture of a report, kept as the PNG it arrived as.
struct ReportPicture {
    int Width = 0;
    int Height = 0;
    std::string Png;
};

// A problem report as the service keeps it.
struct ReportRecord {
    int Id = 0;
    std::string ProjectIdentifier;
    // Seconds since 1970 (UTC).
    long long ReceivedAt = 0;
    std::string Summary;
    std::vector<ReportValue> Dimensions;
    std::vector<ReportValue> Fields;
    std::vector<ReportValue> DeviceMetadata;
    std::optional<ReportPicture> Thumbnail;
    std::vector<ReportPicture> Screenshots;

    // The value of the first field of that name, or nothing.
    const std::string* FieldValue(const std::string& name) const {
        for (const ReportValue& field : Fields) {
            if (field.Name == name)
                return &field.Value;
        }
        return nullptr;
    }
};

// What the list of reports shows of each: no pictures, no fields.
struct ReportListing {
    int Id = 0;
    std::string ProjectIdentifier;
    long long ReceivedAt = 0;
    std::string Summary;
    std::vector<ReportValue> Dimensions;
};

} // namespace Zorva::Service
