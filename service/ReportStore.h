#pragma once

#include "service/ReportRecords.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zorva::Service {

// The report service's SQLite database (reports.db beside the service's own): its projects, and the
// newest reports with their values and pictures. A database of its own keeps the pictures out of the
// cloud's data and lets the reports be thrown away alone. Safe to use from several request threads.
class ReportStore {
public:
    static constexpr int SchemaVersion = 1;
    // Older reports go when a new one would make more.
    static constexpr int MaximumReports = 100;

    ~ReportStore();
    ReportStore(const ReportStore&) = delete;
    ReportStore& operator=(const ReportStore&) = delete;

    static std::unique_ptr<ReportStore> Open(const std::filesystem::path& file, std::string& error);

    // Adds the projects that are not stored yet.
    bool ApplySeed(const std::vector<ReportProject>& projects, std::string& error);
    std::optional<ReportProject> FindProject(const std::string& identifier) const;

    // Stores the report (its Id is chosen here) and lets the oldest go beyond MaximumReports. The new
    // report's id, or 0 with `error` set.
    int Add(const ReportRecord& report, std::string& error);
    // Newest first.
    std::vector<ReportListing> Latest(int count) const;
    std::optional<ReportRecord> Find(int id) const;

private:
    struct Impl;
    explicit ReportStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace Zorva::Service
