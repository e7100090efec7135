#pragma once

#include "service/OperationTable.h"

#include <array>
#include <string>
#include <string_view>

namespace Zorva::Service {

class ReportStore;
class RequestLog;
class ServiceClock;

// The user-report service beside the cloud's operations:
//   POST /api/userreporting/projects/<project>/ping      200 for a known project
//   POST /api/userreporting/projects/<project>/reports   the report (ReportUpload) → {"Identifier": "N"}
// and, for loopback callers, the pages that show what arrived (ReportPages), their JSON and pictures.
// An unknown project gets 404; a body that is not a report 400, one too large 413, a picture that is
// not a PNG 415, each with its reason as text.
class ReportService {
public:
    // The names of the ping and the upload on the fault switchboard.
    static constexpr std::string_view PingOperation = "UserReportingPing";
    static constexpr std::string_view UploadOperation = "UserReportingUpload";
    static constexpr std::array<std::string_view, 2> OperationNames{PingOperation, UploadOperation};

    ReportService(ReportStore& store, ServiceClock& clock, RequestLog& log);

    OperationResult Ping(const std::string& project) const;
    OperationResult Upload(const std::string& project, std::string_view contentType, std::string_view body);

    // GET /reports, /reports.json: the newest reports, newest first.
    OperationResult ListPage() const;
    OperationResult ListJson() const;
    // GET /reports/N, /reports/N.json.
    OperationResult ReportPage(int id) const;
    OperationResult ReportJson(int id) const;
    // GET /reports/N/thumbnail.png (screenshot -1) and /reports/N/screenshots/K.png.
    OperationResult Picture(int id, int screenshot) const;

    // Whether a request goes to the upload of a report (it may be larger than other requests).
    static bool IsUploadPath(std::string_view path);

    static constexpr int ListSize = 100;

private:
    ReportStore& _store;
    ServiceClock& _clock;
    RequestLog& _log;
};

} // namespace Zorva::Service
