/*
 * Keeps key-value pairs in one SQLite table, with statements prepared at opening and reused by the
 * reads and writes under Mutex. The constructor opens the file; a damaged one is moved aside and a
 * new one started, and where no file can be used the data goes to an in-memory database. Commits
 * to the file land in its WAL, and OnWalCommit asks a background thread with its own connection to
 * copy them back. Mutex is taken before CheckpointMutex, never the other way round, and the
 * destructor stops the thread before it closes the writer's connection.
 */
#include "platform/desktop/store/SqliteKeyValueStore.h"

#include "platform/desktop/store/PrivateFiles.h"

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

namespace Zorva {

namespace {

// How long a write waits for another connection holding the write lock.
constexpr int BusyTimeoutMilliseconds = 1000;
// WAL size (pages) from which the background thread checkpoints.
constexpr int BackgroundCheckpointPages = 1000;
// WAL size from which the writer checkpoints itself, should the background thread fall behind.
constexpr int ForegroundCheckpointPages = 10000;
// Size the WAL file is cut back to when it starts again. Above the foreground threshold, so it is cut only
// after an unusually large transaction: cutting it on every round cost the writer some 30 ms each time.
constexpr const char* JournalSizeLimitPragma = "PRAGMA journal_size_limit=67108864";

// A rowid table with an index on the key rather than WITHOUT ROWID: values run to hundreds of KB, and
// large rows in the index b-tree made writes of them about 40 % slower, with no gain for small ones.
constexpr const char* SchemaSql =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL)";
constexpr const char* GetSql = "SELECT value FROM kv WHERE key = ?1";
constexpr const char* HasSql = "SELECT 1 FROM kv WHERE key = ?1";
constexpr const char* SetSql =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* DeleteSql = "DELETE FROM kv WHERE key = ?1";
// Keys compare byte by byte under the default collation, so "B" sorts before "a".
constexpr const char* KeysSql = "SELECT key FROM kv ORDER BY key";

// A zero-length text or blob must still be bound with a pointer, or SQLite binds NULL.
constexpr char NoBytes[1] = {};

const char* BytesOf(std::string_view text) {
    return text.empty() ? NoBytes : text.data();
}

bool IsDamage(int rc) {
    // Extended codes keep the primary one in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff is 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

enum class OpenOutcome { Opened, Damaged, Failed };

// Resets a statement when it leaves scope, so no statement keeps a read transaction open.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    // The methods declare this after their lock, so it is destroyed first and the reset still
    // happens under Mutex. A reset keeps the bindings, which may point at text that is gone by the
    // next call, so parameters have to be bound again before each step.
    ~StatementUse() { sqlite3_reset(_statement); }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* _statement;
};

} // namespace

struct SqliteKeyValueStore::Impl {
    std::filesystem::path Directory;
    std::filesystem::path Path;
    std::function<void(std::string_view)> OnWarning;

    mutable std::mutex Mutex;
    // Opened with SQLITE_OPEN_NOMUTEX, so SQLite does not lock it and its users must hold Mutex.
    // Opening does without, as it runs in the constructor, before another thread can have the
    // store.
    sqlite3* Db = nullptr;
    sqlite3_stmt* GetStatement = nullptr;
    sqlite3_stmt* HasStatement = nullptr;
    sqlite3_stmt* SetStatement = nullptr;
    sqlite3_stmt* DeleteStatement = nullptr;
    sqlite3_stmt* KeysStatement = nullptr;
    bool Persistent = false;
    // Pages in the WAL when a checkpoint was last asked for; back to 0 once the WAL has started
    // again.
    int WalPagesAtRequest = 0;

    std::mutex CheckpointMutex;
    std::condition_variable CheckpointWake;
    std::thread Checkpointer;
    bool IsCheckpointRequested = false;
    bool IsStopping = false;

    // The reads and writes warn with Mutex held, so the callback must not call back into this
    // store.
    void Warn(const std::string& line) const {
        if (OnWarning)
            OnWarning(line);
    }

    std::string LastError() const { return Db ? sqlite3_errmsg(Db) : "no database"; }

    void Close() {
        // sqlite3_close refuses while statements are left, so they go first. Finalizing a null one
        // does nothing, which lets a half-prepared store be closed too.
        for (sqlite3_stmt** statement :
             {&GetStatement, &HasStatement, &SetStatement, &DeleteStatement, &KeysStatement}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        if (Db)
            sqlite3_close(Db);
        Db = nullptr;
    }

    // Creates the table and prepares the statements kept for the life of the store.
    int Prepare() {
        // The table must exist before statements that name it can be prepared. The loop stops at
        // the first error and leaves the later pointers null.
        int rc = sqlite3_exec(Db, SchemaSql, nullptr, nullptr, nullptr);
        for (auto [sql, statement] :
             {std::pair{GetSql, &GetStatement}, std::pair{HasSql, &HasStatement},
              std::pair{SetSql, &SetStatement}, std::pair{DeleteSql, &DeleteStatement},
              std::pair{KeysSql, &KeysStatement}}) {
            if (rc != SQLITE_OK)
                break;
            rc = sqlite3_prepare_v3(Db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        }
        return rc;
    }

    OpenOutcome OpenFile(std::string& error) {
        // SQLite would create the file 0644; the preferences hold personal data. Its WAL and shared-memory
        // files take the mode of the database file.
        int fd = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // O_EXCL makes the open fail when the file exists, which is no error here: SQLite then
        // opens what is there, with its mode unchanged.
        if (fd >= 0)
            ::close(fd);

        int rc = sqlite3_open_v2(Path.c_str(), &Db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        // SQLite may fall back to read-only access for a file it cannot write and still report
        // success.
        if (rc == SQLITE_OK && sqlite3_db_readonly(Db, "main") == 1) {
            error = "it can only be read";
            Close();
            return OpenOutcome::Failed;
        }
        // SQLite reads the file's content only when a statement needs it, so a file that is not a
        // database shows up as an error from here on, not from the open. The timeout comes first
        // so that these statements wait for locks as well.
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(Db, 1);
            sqlite3_busy_timeout(Db, BusyTimeoutMilliseconds);
            rc = sqlite3_exec(Db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        }
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(Db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(Db, JournalSizeLimitPragma, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            // Stays false unless the check answers "ok". Damage can come back as rows of text
            // while rc is still SQLITE_OK, so the code alone would not show it.
            bool isSound = false;
            rc = sqlite3_exec(
                Db, "PRAGMA quick_check",
                [](void* sound, int, char** values, char**) {
                    *static_cast<bool*>(sound) = values[0] && std::string_view(values[0]) == "ok";
                    return 0;
                },
                &isSound, nullptr);
            if (rc == SQLITE_OK && !isSound) {
                error = "it failed its integrity check";
                Close();
                return OpenOutcome::Damaged;
            }
        }
        if (rc == SQLITE_OK)
            rc = Prepare();
        if (rc == SQLITE_OK) {
            // Takes the place of SQLite's automatic checkpoints. Set after Prepare, so creating
            // the table does not call it.
            sqlite3_wal_hook(Db, &Impl::OnWalCommit, this);
            return OpenOutcome::Opened;
        }
        // The message belongs to the connection and has to be read before Close; without a
        // connection only the code is left to describe.
        error = Db ? sqlite3_errmsg(Db) : sqlite3_errstr(rc);
        Close();
        return IsDamage(rc) ? OpenOutcome::Damaged : OpenOutcome::Failed;
    }

    // Moves the damaged file and its WAL aside; the shared-memory index is only a cache of the WAL.
    bool MoveAside(std::filesystem::path& aside, std::string& error) {
        // The database must be closed before this is called. A name already taken, by a database
        // or by a WAL, gets a number from 2 up: "-2", then "-3".
        std::string base = std::string(FileName) + ".corrupt-" + UtcStamp();
        aside = Directory / base;
        for (int attempt = 2;
             std::filesystem::exists(aside) || std::filesystem::exists(WithSuffix(aside, "-wal")); ++attempt)
            aside = Directory / (base + "-" + std::to_string(attempt));
        std::error_code failure;
        std::filesystem::rename(Path, aside, failure);
        if (failure) {
            error = failure.message();
            return false;
        }
        // The WAL may hold commits not yet copied into the database, so it moves along under the
        // matching name. If that rename fails, the last remove deals with it, to keep an old WAL
        // from lying next to the new database.
        auto wal = WithSuffix(Path, "-wal");
        if (std::filesystem::exists(wal))
            std::filesystem::rename(wal, WithSuffix(aside, "-wal"), failure);
        std::filesystem::remove(WithSuffix(Path, "-shm"), failure);
        std::filesystem::remove(WithSuffix(Path, "-wal"), failure);
        SyncDirectory(Directory);
        return true;
    }

    void OpenInMemory() {
        Persistent = false;
        int rc = sqlite3_open_v2(":memory:", &Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK)
            rc = Prepare();
        // Without a connection the statements stay null: reads then find nothing and writes are
        // dropped.
        if (rc != SQLITE_OK) {
            Warn("Preference store: could not create the in-memory store (" + LastError() + ")");
            Close();
        }
    }

    void Open() {
        std::string error;
        if (!CreatePrivateDirectory(Directory, error)) {
            Warn("Preference store: could not create the data directory " + error +
                 "; preferences are kept in memory for this run");
            OpenInMemory();
            return;
        }
        // Only Damaged lets the file be replaced. Failed, as for a locked or read-only file,
        // leaves it where it is and goes to memory.
        OpenOutcome outcome = OpenFile(error);
        if (outcome == OpenOutcome::Damaged) {
            std::filesystem::path aside;
            std::string moveError;
            if (!MoveAside(aside, moveError)) {
                Warn("Preference store: " + Path.string() + " is damaged (" + error +
                     ") and could not be moved aside (" + moveError +
                     "); preferences are kept in memory for this run");
                OpenInMemory();
                return;
            }
            std::string damage = "Preference store: " + Path.string() + " was damaged (" + error +
                                 "); moved it aside as " + aside.filename().string();
            // There is one retry only; a new file that does not open either ends in memory.
            outcome = OpenFile(error);
            if (outcome == OpenOutcome::Opened) {
                Warn(damage + " and started empty");
            } else {
                Warn(damage + " but could not create a new one (" + error +
                     "); preferences are kept in memory for this run");
                OpenInMemory();
                return;
            }
        }
        if (outcome != OpenOutcome::Opened) {
            Warn("Preference store: could not open " + Path.string() + " (" + error +
                 "); preferences are kept in memory for this run");
            OpenInMemory();
            return;
        }
        Persistent = true;
    }

    // Called after each commit (under Mutex) with the number of pages in the WAL. The WAL only starts
    // again from its beginning once a checkpoint has copied all of it, so until then it keeps growing; a
    // new checkpoint is asked for each time it has grown by the threshold.
    static int OnWalCommit(void* context, sqlite3* db, const char* schema, int pages) {
        auto* impl = static_cast<Impl*>(context);
        // A count below the mark means the WAL has started again. Growing page by page, it brings
        // requests at 1000 and 2000 pages; if the next commit reports 5, the mark drops to 0 and
        // the next request comes at 1000 again.
        if (pages < impl->WalPagesAtRequest)
            impl->WalPagesAtRequest = 0;
        if (pages >= ForegroundCheckpointPages) {
            // Runs in the writer's thread with Mutex held, so this commit pays for the copying.
            // PASSIVE copies what it can without waiting for readers or writers.
            sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        } else if (pages >= impl->WalPagesAtRequest + BackgroundCheckpointPages) {
            impl->WalPagesAtRequest = pages;
            impl->RequestCheckpoint();
        }
        return SQLITE_OK;
    }

    void RequestCheckpoint() {
        // The first request starts the thread, so a store that writes little never has one. A
        // thread that gave up early stays joinable and is therefore not started again.
        std::lock_guard lock(CheckpointMutex);
        IsCheckpointRequested = true;
        if (!Checkpointer.joinable())
            Checkpointer = std::thread([this] { RunCheckpoints(); });
        CheckpointWake.notify_one();
    }

    // A second connection copies the WAL back into the database (with the file syncs) while the first
    // keeps writing.
    void RunCheckpoints() {
        sqlite3* db = nullptr;
        // Should this fail, the writer's own checkpoint still bounds the WAL.
        if (sqlite3_open_v2(Path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK) {
            sqlite3_close(db);
            return;
        }
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, JournalSizeLimitPragma, nullptr, nullptr, nullptr);
        std::unique_lock lock(CheckpointMutex);
        while (true) {
            CheckpointWake.wait(lock, [this] { return IsCheckpointRequested || IsStopping; });
            if (IsStopping)
                break;
            // Cleared before the checkpoint, so a request that comes in meanwhile leads to another
            // round. The lock is let go for that time, or the writer's commit would wait in
            // RequestCheckpoint for the file syncs.
            IsCheckpointRequested = false;
            lock.unlock();
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
        lock.unlock();
        sqlite3_close(db);
    }

    void StopCheckpoints() {
        {
            // Setting the flag under the lock keeps it from falling between the thread's test and
            // its sleep, where the wake would be lost. The lock ends before the join, since the
            // thread needs it to leave its wait.
            std::lock_guard lock(CheckpointMutex);
            IsStopping = true;
        }
        CheckpointWake.notify_one();
        if (Checkpointer.joinable())
            Checkpointer.join();
    }
};

SqliteKeyValueStore::SqliteKeyValueStore(const std::filesystem::path& dataDirectory,
                                         std::function<void(std::string_view)> onWarning)
    : _impl(std::make_unique<Impl>()) {
    _impl->Directory = dataDirectory;
    // Set even when the store ends up in memory, so FilePath may name a file that is not in use;
    // IsPersistent tells the two apart.
    _impl->Path = dataDirectory / FileName;
    _impl->OnWarning = std::move(onWarning);
    _impl->Open();
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    // The thread uses Impl until it is joined, so it goes first. Its connection is closed by then,
    // which lets the close below be the last one, where SQLite copies the WAL back and removes it.
    _impl->StopCheckpoints();
    std::lock_guard lock(_impl->Mutex);
    _impl->Close();
}

std::optional<std::string> SqliteKeyValueStore::Get(std::string_view key) const {
    std::lock_guard lock(_impl->Mutex);
    sqlite3_stmt* statement = _impl->GetStatement;
    if (!statement)
        return std::nullopt;
    StatementUse use(statement);
    sqlite3_bind_text64(statement, 1, BytesOf(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        // The bytes belong to the statement until its reset, so they are copied out here. An empty
        // value comes as a null pointer and is returned as an empty string, unlike a missing key,
        // which gives nullopt.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
        int size = sqlite3_column_bytes(statement, 0);
        return bytes ? std::string(bytes, static_cast<size_t>(size)) : std::string();
    }
    if (rc != SQLITE_DONE)
        _impl->Warn("Preference store: reading a value failed (" + _impl->LastError() + ")");
    return std::nullopt;
}

bool SqliteKeyValueStore::Has(std::string_view key) const {
    std::lock_guard lock(_impl->Mutex);
    sqlite3_stmt* statement = _impl->HasStatement;
    if (!statement)
        return false;
    StatementUse use(statement);
    sqlite3_bind_text64(statement, 1, BytesOf(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        _impl->Warn("Preference store: looking up a key failed (" + _impl->LastError() + ")");
    // A failed lookup also answers false, after the warning.
    return rc == SQLITE_ROW;
}

void SqliteKeyValueStore::Set(std::string_view key, std::string_view value) {
    std::lock_guard lock(_impl->Mutex);
    sqlite3_stmt* statement = _impl->SetStatement;
    if (!statement)
        return;
    StatementUse use(statement);
    sqlite3_bind_text64(statement, 1, BytesOf(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_blob64(statement, 2, BytesOf(value), value.size(), SQLITE_STATIC);
    // The step is a transaction of its own; for a file database its commit runs OnWalCommit before
    // the step returns. A failure reaches the warning callback but not the caller.
    if (sqlite3_step(statement) != SQLITE_DONE)
        _impl->Warn("Preference store: writing a value failed (" + _impl->LastError() + ")");
}

void SqliteKeyValueStore::Delete(std::string_view key) {
    std::lock_guard lock(_impl->Mutex);
    sqlite3_stmt* statement = _impl->DeleteStatement;
    if (!statement)
        return;
    StatementUse use(statement);
    sqlite3_bind_text64(statement, 1, BytesOf(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (sqlite3_step(statement) != SQLITE_DONE)
        _impl->Warn("Preference store: deleting a value failed (" + _impl->LastError() + ")");
}

std::vector<std::string> SqliteKeyValueStore::Keys() const {
    std::lock_guard lock(_impl->Mutex);
    std::vector<std::string> keys;
    sqlite3_stmt* statement = _impl->KeysStatement;
    if (!statement)
        return keys;
    StatementUse use(statement);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        int size = sqlite3_column_bytes(statement, 0);
        keys.emplace_back(bytes ? std::string(bytes, static_cast<size_t>(size)) : std::string());
    }
    if (rc != SQLITE_DONE) {
        _impl->Warn("Preference store: listing the keys failed (" + _impl->LastError() + ")");
        // A list cut short could pass for the full one, so an error gives an empty list.
        keys.clear();
    }
    return keys;
}

bool SqliteKeyValueStore::IsPersistent() const {
    std::lock_guard lock(_impl->Mutex);
    return _impl->Persistent;
}

std::filesystem::path SqliteKeyValueStore::FilePath() const {
    // Path does not change after the constructor, so no lock is needed.
    return _impl->Path;
}

} // namespace Zorva
