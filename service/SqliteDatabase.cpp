#include "service/SqliteDatabase.h"

#include "service/RecordTables.h"
#include "service/ServiceStore.h"
#include "service/SqliteStatement.h"

#include <sqlite3.h>

namespace Zorva::Service {

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close(Db);
}

bool SqliteDatabase::Open(const std::filesystem::path& file, int flags, std::string& error) {
    if (sqlite3_open_v2(file.c_str(), &Db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        error = "cannot open database " + file.string() + ": " +
                (Db ? sqlite3_errmsg(Db) : std::string("out of memory"));
        return false;
    }
    sqlite3_busy_timeout(Db, 2000);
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
    SqliteStatement version(Db, "PRAGMA user_version");
    if (!version.IsValid() || version.Step() != SQLITE_ROW || version.Int(0) != ServiceStore::SchemaVersion) {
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

bool SqliteDatabase::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(Db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : sqlite3_errmsg(Db);
        sqlite3_free(message);
        return false;
    }
    return true;
}

void SqliteDatabase::Rollback() {
    std::string ignored;
    Exec("ROLLBACK;", ignored);
}

bool SqliteDatabase::InTransaction(const std::function<bool()>& work, std::string& error) {
    if (!Exec("BEGIN IMMEDIATE;", error)) {
        return false;
    }
    if (!work()) {
        if (error.empty()) {
            error = sqlite3_errmsg(Db);
        }
        Rollback();
        return false;
    }
    if (!Exec("COMMIT;", error)) {
        Rollback();
        return false;
    }
    return true;
}

} // namespace Zorva::Service
