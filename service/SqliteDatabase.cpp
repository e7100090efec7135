/*
 * Opens SQLite connections and runs statements and transactions on them. Both store openings go
 * through Open, then check the schema version: OpenStoreDatabase demands an exact match, while
 * OpenMigrated runs the missing migrations, each in its own transaction. None of the methods takes
 * Lock; that is left to the users.
 */
#include "service/SqliteDatabase.h"

#include "service/PrivateFiles.h"
#include "service/RecordTables.h"
#include "service/ServiceStore.h"
#include "service/SqliteStatement.h"

#include <sqlite3.h>

namespace Zorva::Service {

SqliteDatabase::~SqliteDatabase() {
    // Closing a null handle does nothing. Statements must be finalised before this, or SQLite
    // refuses to close the connection.
    sqlite3_close(Db);
}

bool SqliteDatabase::Open(const std::filesystem::path& file, int flags, std::string& error) {
    if (sqlite3_open_v2(file.c_str(), &Db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails; it holds the message, and the
        // destructor closes it.
        error = "cannot open database " + file.string() + ": " +
                (Db ? sqlite3_errmsg(Db) : std::string("out of memory"));
        return false;
    }
    sqlite3_busy_timeout(Db, 2000);
    // SQLite keeps this setting per connection, so each opening must repeat it.
    if (!Exec("PRAGMA foreign_keys=ON;", error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

bool SqliteDatabase::OpenStoreDatabase(const std::filesystem::path& file, std::string& error) {
    if (!Open(file, SQLITE_OPEN_READWRITE, error)) {
        return false;
    }
    if (UserVersion() != ServiceStore::SchemaVersion) {
        error =
            file.string() + ": the schema is not at version " + std::to_string(ServiceStore::SchemaVersion);
        return false;
    }
    if (!RecordTables::MatchSchema(Db, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

bool SqliteDatabase::OpenMigrated(const std::filesystem::path& file, std::span<const char* const> migrations,
                                  std::string& error) {
    // Comes before Open, which may create the file itself.
    if (!PrivateFiles::PrepareDatabase(file, error) ||
        !Open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error)) {
        return false;
    }
    if (!Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", error)) {
        error = file.string() + ": " + error;
        return false;
    }
    int version = UserVersion();
    const int newest = static_cast<int>(migrations.size());
    if (version < 0) {
        error = file.string() + ": " + sqlite3_errmsg(Db);
        return false;
    }
    if (version > newest) {
        error = file.string() + ": the database has schema version " + std::to_string(version) +
                ", newer than this build (" + std::to_string(newest) + ")";
        return false;
    }
    // With the file at version 3 and five migrations, this runs migrations[3] and [4] and ends at
    // 5. The new version number commits together with its migration, so a failure leaves the last
    // completed version and the next opening resumes there.
    for (; version < newest; ++version) {
        const std::string bump = "PRAGMA user_version = " + std::to_string(version + 1) + ";";
        if (!InTransaction(
                [&] { return Exec(migrations[size_t(version)], error) && Exec(bump.c_str(), error); },
                error)) {
            error = file.string() + ": " + error;
            return false;
        }
    }
    return true;
}

int SqliteDatabase::UserVersion() const {
    SqliteStatement s(Db, "PRAGMA user_version");
    return s.IsValid() && s.Step() == SQLITE_ROW ? s.Int(0) : -1;
}

bool SqliteDatabase::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(Db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : sqlite3_errmsg(Db);
        // The message is SQLite's own allocation; freeing null is harmless.
        sqlite3_free(message);
        return false;
    }
    return true;
}

void SqliteDatabase::Rollback() {
    // A failed rollback is not reported, so the caller's error keeps the first cause.
    std::string ignored;
    Exec("ROLLBACK;", ignored);
}

bool SqliteDatabase::InTransaction(const std::function<bool()>& work, std::string& error) {
    // IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not
    // halfway through the work.
    if (!Exec("BEGIN IMMEDIATE;", error)) {
        return false;
    }
    if (!work()) {
        if (error.empty()) {
            // Read before the rollback, which would replace SQLite's last message.
            error = sqlite3_errmsg(Db);
        }
        Rollback();
        return false;
    }
    if (!Exec("COMMIT;", error)) {
        // A failed commit, for instance on a busy database, can leave the transaction open.
        Rollback();
        return false;
    }
    return true;
}

} // namespace Zorva::Service
