/*
 * Answers the requests of the report service, turning each into an OperationResult with a status,
 * a body and a content type. An upload passes from the project check through ReportUpload to the
 * store, and the log gets a line whether a parsed body is refused, fails to be stored or is
 * accepted. The read methods fetch from the store on each call and leave the layout to ReportPages
 * or ReportTables. A project, report or picture that is not found gives a 404 with a line of plain
 * text.
 */
#include "service/ReportService.h"

#include "service/ReportPages.h"
#include "service/ReportStore.h"
#include "service/ReportTables.h"
#include "service/ReportUpload.h"
#include "service/RequestLog.h"
#include "service/ServiceClock.h"

#include <nlohmann/json.hpp>

namespace Zorva::Service {

namespace {

OperationResult Text(int status, const std::string& reason) {
    return OperationResult{status, reason + "\n", "text/plain; charset=utf-8"};
}

OperationResult Html(std::string page) {
    return OperationResult{200, std::move(page), "text/html; charset=utf-8"};
}

OperationResult UnknownProject(const std::string& project) {
    return Text(404, "there is no report project \"" + RequestLog::Printable(project, 100) + "\"");
}

} // namespace

ReportService::ReportService(ReportStore& store, ServiceClock& clock, RequestLog& log)
    : _store(store), _clock(clock), _log(log) {}

// The length must exceed both parts together, so at least one character stands between them.
// Without that test "/api/userreporting/projects/reports" would pass, its one slash serving as the
// end of the prefix and the start of the suffix.
bool ReportService::IsUploadPath(std::string_view path) {
    constexpr std::string_view prefix = "/api/userreporting/projects/";
    constexpr std::string_view suffix = "/reports";
    return path.size() > prefix.size() + suffix.size() && path.starts_with(prefix) && path.ends_with(suffix);
}

OperationResult ReportService::Ping(const std::string& project) const {
    if (!_store.FindProject(project)) {
        return UnknownProject(project);
    }
    // The inner quotes belong to the body, which is a JSON string.
    return OperationResult::Json("\"Pong\"");
}

OperationResult ReportService::Upload(const std::string& project, std::string_view contentType,
                                      std::string_view body) {
    // Checked before the body is read, so an upload for an unknown project is turned away without
    // parsing.
    if (!_store.FindProject(project)) {
        return UnknownProject(project);
    }
    ReportUpload::Outcome outcome = ReportUpload::Read(body, contentType, project);
    if (!outcome.Report) {
        _log.Write("Report refused (" + std::to_string(outcome.Status) +
                   "): " + RequestLog::Printable(outcome.Reason));
        return Text(outcome.Status, outcome.Reason);
    }
    ReportRecord& report = *outcome.Report;
    // The time of receipt comes from the service's clock and must be set before Add, so that the
    // stored record carries it.
    report.ReceivedAt = _clock.Seconds();
    std::string error;
    const int id = _store.Add(report, error);
    // An id of 0 means the store failed. The details go to the log, and the sender gets only a
    // general reason.
    if (id == 0) {
        _log.Write("Report not stored: " + error);
        return Text(500, "the report could not be stored");
    }
    // What it holds, never what it says.
    _log.Write("Report " + std::to_string(id) + " received for " + project + ": " +
               std::to_string(report.Screenshots.size()) + " screenshots, " +
               std::to_string(report.Fields.size()) + " fields, " + std::to_string(body.size()) + " bytes");
    // The id is sent as a string: report 42 is answered with {"Identifier":"42"}.
    return OperationResult::Json(nlohmann::json{{"Identifier", std::to_string(id)}}.dump());
}

OperationResult ReportService::ListPage() const {
    return Html(ReportPages::List(_store.Latest(ListSize)));
}

OperationResult ReportService::ListJson() const {
    // Made an array from the start, so that an empty store gives [] and not null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ReportListing& report : _store.Latest(ListSize)) {
        list.push_back(ReportTables::Listings().ToWire(report, {}));
    }
    // The -1 keeps the JSON on one line. With replace, bytes that are not valid UTF-8 are
    // substituted, where the default handler would throw.
    return OperationResult::Json(list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

OperationResult ReportService::ReportPage(int id) const {
    std::optional<ReportRecord> report = _store.Find(id);
    if (!report) {
        return Text(404, "there is no report " + std::to_string(id));
    }
    return Html(ReportPages::Report(*report));
}

OperationResult ReportService::ReportJson(int id) const {
    std::optional<ReportRecord> report = _store.Find(id);
    if (!report) {
        return Text(404, "there is no report " + std::to_string(id));
    }
    return OperationResult::Json(ReportTables::Reports()
                                     .ToWire(*report, {})
                                     .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

// A negative screenshot number asks for the thumbnail, others are an index from 0. With two
// screenshots, 0 and 1 are found and 2 gives the 404.
OperationResult ReportService::Picture(int id, int screenshot) const {
    std::optional<ReportRecord> report = _store.Find(id);
    // Points into the local report, which must therefore live until the answer has been built.
    const ReportPicture* picture = nullptr;
    if (report && screenshot < 0 && report->Thumbnail) {
        picture = &*report->Thumbnail;
    } else if (report && screenshot >= 0 && std::size_t(screenshot) < report->Screenshots.size()) {
        picture = &report->Screenshots[std::size_t(screenshot)];
    }
    if (!picture) {
        return Text(404, "there is no such picture");
    }
    return OperationResult{200, picture->Png, "image/png"};
}

} // namespace Zorva::Service
