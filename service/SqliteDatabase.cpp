#include "service/SqliteDatabase.h"

#include <sqlite3.h>

namespace Zorva::Service {

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close(Db);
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
