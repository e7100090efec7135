/*
 * Keeps reports and their projects in one SQLite file. Open migrates the schema and checks it
 * against ReportTables before a store exists, so the other methods can count on matching tables.
 * Those methods take the lock in Impl for their whole run, which keeps request threads from mixing
 * their statements on the shared connection. Writes go through InTransaction; reads build a short
 * SQL tail and let the record tables turn rows into records.
 */
#include "service/ReportStore.h"

#include "service/ReportTables.h"
#include "service/SqliteDatabase.h"
#include "service/SqliteStatement.h"

#include <mutex>
#include <sqlite3.h>

namespace Zorva::Service {

namespace {

// As the service's own store: each entry brings the schema one version on; never edit a shipped one.
const char* const Migrations[] = {
    R"sql(
    CREATE TABLE report_projects(
        identifier TEXT PRIMARY KEY,
        name TEXT NOT NULL
    ) WITHOUT ROWID;
    CREATE TABLE reports(
        id INTEGER PRIMARY KEY,
        project TEXT NOT NULL REFERENCES report_projects(identifier),
        received_at INTEGER NOT NULL,
        summary TEXT NOT NULL
    );
    CREATE TABLE report_values(
        report_id INTEGER NOT NULL REFERENCES reports(id) ON DELETE CASCADE,
        position INTEGER NOT NULL,
        kind INTEGER NOT NULL,
        name TEXT NOT NULL,
        value TEXT NOT NULL,
        PRIMARY KEY(report_id, kind, position)
    ) WITHOUT ROWID;
    CREATE TABLE report_pictures(
        report_id INTEGER NOT NULL REFERENCES reports(id) ON DELETE CASCADE,
        position INTEGER NOT NULL,
        kind INTEGER NOT NULL,
        width INTEGER NOT NULL,
        height INTEGER NOT NULL,
        png BLOB NOT NULL,
        PRIMARY KEY(report_id, kind, position)
    );
    )sql",
};

// A migration added without raising SchemaVersion, or the reverse, stops the build here.
static_assert(sizeof(Migrations) / sizeof(Migrations[0]) == ReportStore::SchemaVersion);

using ReportTable = RecordTable<ReportRecord>;
using ProjectTable = RecordTable<ReportProject>;

} // namespace

struct ReportStore::Impl : SqliteDatabase {};

ReportStore::ReportStore(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
ReportStore::~ReportStore() = default;

std::unique_ptr<ReportStore> ReportStore::Open(const std::filesystem::path& file, std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (!impl->OpenMigrated(file, Migrations, error)) {
        return nullptr;
    }
    // Runs after the migrations, since a new file has no tables until then. A mismatch ends the
    // opening instead of surfacing in a later request.
    if (!ReportTables::MatchSchema(impl->Db, error)) {
        error = file.string() + ": " + error;
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<ReportStore>(new ReportStore(std::move(impl)));
}

bool ReportStore::ApplySeed(const std::vector<ReportProject>& projects, std::string& error) {
    std::lock_guard guard(_impl->Lock);
    return _impl->InTransaction(
        [&] {
            for (const ReportProject& project : projects) {
                // Only Failed ends the loop. A project that is already stored lets the rest go on,
                // so the same seed can be applied again.
                if (ReportTables::Projects().Insert(_impl->Db, project, ProjectTable::Conflict::KeepStored) ==
                    ProjectTable::Written::Failed) {
                    return false;
                }
            }
            return true;
        },
        error);
}

std::optional<ReportProject> ReportStore::FindProject(const std::string& identifier) const {
    std::lock_guard guard(_impl->Lock);
    return ReportTables::Projects().SelectOne(_impl->Db, "WHERE identifier = ?1",
                                              [&](SqliteStatement& s) { s.Bind(1, identifier); });
}

int ReportStore::Add(const ReportRecord& report, std::string& error) {
    std::lock_guard guard(_impl->Lock);
    ReportRecord stored = report;
    stored.Id = 0;
    int id = 0;
    const bool ok = _impl->InTransaction(
        [&] {
            if (ReportTables::Reports().Insert(_impl->Db, stored) != ReportTable::Written::Inserted) {
                return false;
            }
            // The newest row is this one (the pictures' rows have moved the last inserted row id on).
            SqliteStatement newest(_impl->Db, "SELECT MAX(id) FROM reports");
            if (!newest.IsValid() || newest.Step() != SQLITE_ROW) {
                return false;
            }
            // SQLite gives a new INTEGER PRIMARY KEY row one more than the largest id, and pruning
            // removes the smallest ids, so MAX(id) is the row just added.
            id = newest.Int(0);
            SqliteStatement prune(_impl->Db, "DELETE FROM reports WHERE id NOT IN "
                                             "(SELECT id FROM reports ORDER BY id DESC LIMIT ?1)");
            // With ids 1 to 100 stored, adding 101 leaves 101 rows and the prune deletes id 1. Its
            // values and pictures go by ON DELETE CASCADE, which SQLite follows only while foreign
            // keys are enabled on the connection.
            prune.Bind(1, MaximumReports);
            return prune.Run();
        },
        error);
    // The id may already be set when the prune or the transaction fails, so it counts only
    // together with ok.
    return ok ? id : 0;
}

// Reads listings, which have no pictures, so a list does not load image data. SQLite takes a
// negative LIMIT as no limit, so count should not be negative.
std::vector<ReportListing> ReportStore::Latest(int count) const {
    std::lock_guard guard(_impl->Lock);
    return ReportTables::Listings().Select(_impl->Db, "ORDER BY id DESC LIMIT ?1",
                                           [&](SqliteStatement& s) { s.Bind(1, count); });
}

std::optional<ReportRecord> ReportStore::Find(int id) const {
    std::lock_guard guard(_impl->Lock);
    return ReportTables::Reports().SelectOne(_impl->Db, "WHERE id = ?1",
                                             [&](SqliteStatement& s) { s.Bind(1, id); });
}

} // namespace Zorva::Service
