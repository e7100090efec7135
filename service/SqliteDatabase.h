#pragma once

#include <functional>
#include <mutex>
#include <string>

struct sqlite3;

namespace Zorva::Service {

// One open SQLite connection with the lock its users take, closed when it goes.
struct SqliteDatabase {
    sqlite3* Db = nullptr;
    mutable std::mutex Lock;

    SqliteDatabase() = default;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase();

    // Runs statements without results; false with SQLite's message on failure.
    bool Exec(const char* sql, std::string& error);
    void Rollback();
    // Runs `work` in one write transaction: committed when it returns true, rolled back otherwise. False
    // when the work or the transaction fails; `work` says why in `error` where it can.
    bool InTransaction(const std::function<bool()>& work, std::string& error);
};

} // namespace Zorva::Service
