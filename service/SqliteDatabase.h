#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <span>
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

    // Opens the file with the SQLite open `flags` (SQLITE_OPEN_NOMUTEX is added: users take Lock), waits
    // up to two seconds for another connection's lock, and checks foreign keys. False with the file's name
    // and SQLite's message in `error`.
    bool Open(const std::filesystem::path& file, int flags, std::string& error);
    // Opens the database ServiceStore keeps, which must exist with its schema at this build's version and
    // hold every column the record tables declare; for the stores beside it, each with its own connection.
    bool OpenStoreDatabase(const std::filesystem::path& file, std::string& error);
    // Opens the database (created, private to the owner, when missing) in WAL mode with foreign keys
    // on, and brings its schema up to date: each of `migrations` brings the schema from its index to
    // the next version (SQLite's user_version). False with the reason, naming the file.
    bool OpenMigrated(const std::filesystem::path& file, std::span<const char* const> migrations,
                      std::string& error);
    // SQLite's user_version; -1 when it cannot be read.
    int UserVersion() const;

    // Runs statements without results; false with SQLite's message on failure.
    bool Exec(const char* sql, std::string& error);
    void Rollback();
    // Runs `work` in one write transaction: committed when it returns true, rolled back otherwise. False
    // when the work or the transaction fails; `work` says why in `error` where it can.
    bool InTransaction(const std::function<bool()>& work, std::string& error);
};

} // namespace Zorva::Service
