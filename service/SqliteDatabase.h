#pragma once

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
};

} // namespace Zorva::Service
