#pragma once

#include "service/ReportRecords.h"

#include <string>
#include <vector>

namespace Zorva::Service {

// The loopback-only pages of the report service, for the people who read the reports:
//   /reports        the newest reports: when, project, category, platform and version, summary
//   /reports/N      one report: its pictures, dimensions, fields (JSON values set out) and device data
class ReportPages {
public:
    static std::string List(const std::vector<ReportListing>& reports);
    static std::string Report(const ReportRecord& report);
};

} // namespace Zorva::Service
