#pragma once

#include "service/ReportRecords.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Zorva::Service {

// Reads the body of a report upload, the report as the app's client writes it:
//   {"ProjectIdentifier"?, "Summary"?, "Dimensions"?: [{"Name", "Value"}], "Fields"?: [...],
//    "DeviceMetadata"?: [...], "Thumbnail"?: {"Width", "Height", "DataBase64"} or null,
//    "Screenshots"?: [{"Width", "Height", "DataBase64"}]}
// Pictures must be PNGs that decode, at most MaxPictureSide a side, of the size they state.
class ReportUpload {
public:
    // What a report body may be at most (the other requests of the service get far less).
    static constexpr std::size_t MaxBodyBytes = 16u << 20;
    static constexpr int MaxPictureSide = 2048;
    static constexpr std::size_t MaxScreenshots = 10;
    static constexpr std::size_t MaxValues = 200;
    static constexpr std::size_t MaxNameBytes = 256;
    static constexpr std::size_t MaxSummaryBytes = 4096;
    static constexpr std::size_t MaxValueBytes = 1u << 20;

    struct Outcome {
        // 200 when the report reads; else 400 (not a report), 413 (too large) or 415 (not JSON, or a
        // picture that is not a PNG), with the reason as one line of text.
        int Status = 200;
        std::string Reason;
        std::optional<ReportRecord> Report;
    };

    // The report for `project` (its ProjectIdentifier, when given, must be that one). `contentType`
    // must be JSON ("application/json", parameters allowed).
    static Outcome Read(std::string_view body, std::string_view contentType, const std::string& project);

    static bool IsJsonContentType(std::string_view contentType);
};

} // namespace Zorva::Service
