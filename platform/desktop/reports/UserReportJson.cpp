/*
 * Builds the JSON body of a user report and picks the identifier out of the service's answer.
 * Write uses ordered_json, so the keys come out in the order they are listed in the code, and
 * ReadIdentifier treats malformed text like an answer without an identifier.
 */
#include "platform/desktop/reports/UserReportJson.h"

#include <nlohmann/json.hpp>

namespace Zorva {

namespace {

using Json = nlohmann::ordered_json;

Json NamedValues(const std::vector<UserReportNamedValue>& values) {
    // Started as an array so that an empty input is written as [] and not as null.
    Json list = Json::array();
    for (const UserReportNamedValue& value : values)
        list.push_back({{"Name", value.Name}, {"Value", value.Value}});
    return list;
}

Json Screenshot(const UserReportScreenshot& screenshot) {
    return {
        {"Width", screenshot.Width}, {"Height", screenshot.Height}, {"DataBase64", screenshot.DataBase64}};
}

} // namespace

std::string UserReportJson::Write(const UserReport& report) {
    Json screenshots = Json::array();
    for (const UserReportScreenshot& screenshot : report.Screenshots)
        screenshots.push_back(Screenshot(screenshot));
    // A thumbnail with empty DataBase64 counts as absent and is written as null; the screenshots
    // are not filtered that way.
    Json body = {
        {"ProjectIdentifier", report.ProjectIdentifier},
        {"Summary", report.Summary},
        {"Dimensions", NamedValues(report.Dimensions)},
        {"Fields", NamedValues(report.Fields)},
        {"DeviceMetadata", NamedValues(report.DeviceMetadata)},
        {"Thumbnail", report.Thumbnail.DataBase64.empty() ? Json(nullptr) : Screenshot(report.Thumbnail)},
        {"Screenshots", std::move(screenshots)},
    };
    // Text that is not UTF-8 is written with replacement characters rather than failing the report.
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string UserReportJson::ReadIdentifier(const std::string& answer) {
    // With exceptions turned off, a failed parse gives a discarded value, which is not an object
    // and so ends in the empty string below.
    const Json parsed = Json::parse(answer, nullptr, false);
    if (!parsed.is_object())
        return {};
    auto it = parsed.find("Identifier");
    return it != parsed.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace Zorva
