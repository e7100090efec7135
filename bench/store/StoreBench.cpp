// Preference store writes and reads beside raw SQLite doing the same work with prepared statements.
#include "platform/desktop/store/SodiumKeyStore.h"
#include "platform/desktop/store/SqliteKeyValueStore.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Shared by writers and readers: an index taken modulo 500 walks the keys in order, so every key
// is visited once before one repeats.
constexpr int KeyCount = 500;
// Must stay above Values, whose initialiser reads it: globals in one source file are initialised
// in the order they are written.
const std::string Value(200, 'v');

// SQLite skips a write whose bytes equal what is stored, so every write brings a different value: with 7
// values over 500 keys, a key never gets the value it had.
const std::vector<std::string> Values = [] {
    std::vector<std::string> values;
    // The marks run from 'a' to 'g'. Each replaces the first 8 bytes and keeps the other 192, so
    // all values stay 200 bytes long. A key comes round every 500 writes and 500 % 7 is 3, so key
    // 0 gets values 0, 3, 6, 2 and so on. A KeyCount divisible by 7 would bring the same value
    // back each time.
    for (char mark = 'a'; mark < 'a' + 7; ++mark)
        values.push_back(std::string(8, mark) + Value.substr(8));
    return values;
}();

// A new directory for each benchmark call, removed with its contents at the end. Declare it before
// the store that lives in it: locals are destroyed in reverse order, so the store goes first and
// the directory after it.
class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = (fs::temp_directory_path() / "zorva-store-bench-XXXXXX").string();
        // mkdtemp writes the name it chose over the X's, so it needs the string's own buffer, and
        // pattern holds the real path only after this call.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        Path = pattern;
    }
    ~TempDirectory() {
        // With an error code, a failed removal is ignored. The throwing form could end the
        // program, since destructors are noexcept.
        std::error_code ignored;
        fs::remove_all(Path, ignored);
    }
    fs::path Path;
};

std::vector<std::string> MakeKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < KeyCount; ++i)
        keys.push_back("Preference" + std::to_string(i));
    return keys;
}

// The same table and settings as the store, used directly.
class RawTable {
public:
    explicit RawTable(const fs::path& path) {
        // NOMUTEX leaves out SQLite's lock on the connection, so one table must not be used from
        // two threads at once.
        sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        // This has to run before the statements are prepared, because SQLite resolves table names
        // at that point. With WAL and synchronous=NORMAL a commit appends to the log without a
        // sync, and the syncs come at checkpoints, which can show up as occasional slow writes.
        sqlite3_exec(_db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL)",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v3(_db,
                           "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET "
                           "value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &_upsert, nullptr);
        sqlite3_prepare_v3(_db, "SELECT value FROM kv WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                           &_select, nullptr);
    }
    ~RawTable() {
        // Statements go before the connection: sqlite3_close refuses with SQLITE_BUSY while one is
        // still open.
        sqlite3_finalize(_upsert);
        sqlite3_finalize(_select);
        sqlite3_close(_db);
    }

    // Runs as its own transaction, as none is opened around it. SQLITE_STATIC makes SQLite keep
    // the pointers instead of copying, which works because both strings outlive the step.
    void Set(const std::string& key, const std::string& value) {
        sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_blob(_upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        if (sqlite3_step(_upsert) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(_db));
        // A stepped statement must be reset before it can be bound again; otherwise the next bind
        // fails with SQLITE_MISUSE.
        sqlite3_reset(_upsert);
    }

    // Returns an empty string for a key that is not there, the same as for an empty value.
    std::string Get(const std::string& key) {
        sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        std::string value;
        // The bytes are copied out before the reset below, which ends the life of the column's
        // pointer.
        if (sqlite3_step(_select) == SQLITE_ROW)
            value.assign(static_cast<const char*>(sqlite3_column_blob(_select, 0)),
                         static_cast<size_t>(sqlite3_column_bytes(_select, 0)));
        sqlite3_reset(_select);
        return value;
    }

private:
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _select = nullptr;
};

// Times each write, so that the stalls show: the slowest write, and how many took over 2 ms (a frame at
// 60 Hz is 16.7 ms).
template <typename Write>
void TimeWrites(benchmark::State& state, Write write) {
    auto keys = MakeKeys();
    double slowest = 0;
    size_t slowCount = 0;
    size_t i = 0;
    for (auto _ : state) {
        // The two clock readings fall inside the benchmark's own timing too, equally for the store
        // and its baseline.
        auto start = std::chrono::steady_clock::now();
        // The first 500 writes insert rows into the new table; the later ones update them.
        write(keys[i % KeyCount], Values[i % Values.size()]);
        ++i;
        std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
        // The count is in microseconds, so 2000 is 2 ms; the comparison adds 1 or 0.
        slowCount += took.count() > 2000;
    }
    state.counters["max_us"] = slowest;
    // Scaled so that runs of different lengths compare: 3 slow writes in 20,000 give 1.5. Without
    // a single write it is 0 instead of a division by zero.
    state.counters["over_2ms_per_10k"] =
        i ? 1e4 * static_cast<double>(slowCount) / static_cast<double>(i) : 0;
}

void Set(benchmark::State& state) {
    TempDirectory directory;
    Zorva::SqliteKeyValueStore store(directory.Path);
    TimeWrites(state, [&](const std::string& key, const std::string& value) { store.Set(key, value); });
}

void Set_Baseline(benchmark::State& state) {
    TempDirectory directory;
    RawTable table(directory.Path / "raw.db");
    TimeWrites(state, [&](const std::string& key, const std::string& value) { table.Set(key, value); });
}

void SealSet(benchmark::State& state) {
    TempDirectory directory;
    Zorva::SqliteKeyValueStore store(directory.Path);
    Zorva::SodiumKeyStore keys(directory.Path);
    // Sealing happens inside the timed write, so the result covers both steps.
    TimeWrites(state,
               [&](const std::string& key, const std::string& value) { store.Set(key, keys.Seal(value)); });
}

void Get(benchmark::State& state) {
    TempDirectory directory;
    Zorva::SqliteKeyValueStore store(directory.Path);
    auto keys = MakeKeys();
    // Every key is stored before the loop starts, so filling is not timed and each read finds a
    // row.
    for (const auto& key : keys)
        store.Set(key, Value);
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Get(keys[i++ % KeyCount]));
}

void Get_Baseline(benchmark::State& state) {
    TempDirectory directory;
    RawTable table(directory.Path / "raw.db");
    auto keys = MakeKeys();
    for (const auto& key : keys)
        table.Set(key, Value);
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(table.Get(keys[i++ % KeyCount]));
}

void GetOpen(benchmark::State& state) {
    TempDirectory directory;
    Zorva::SqliteKeyValueStore store(directory.Path);
    Zorva::SodiumKeyStore keys(directory.Path);
    auto names = MakeKeys();
    for (const auto& name : names)
        store.Set(name, keys.Seal(Value));
    size_t i = 0;
    // The result of Get is dereferenced unchecked, which relies on all the names having been
    // stored above.
    for (auto _ : state)
        benchmark::DoNotOptimize(keys.Open(*store.Get(names[i++ % KeyCount])));
}

// The cost of sealing and opening alone.
void Seal(benchmark::State& state) {
    auto keys = Zorva::SodiumKeyStore::WithKeyInMemory();
    for (auto _ : state)
        benchmark::DoNotOptimize(keys->Seal(Value));
}

void Open(benchmark::State& state) {
    auto keys = Zorva::SodiumKeyStore::WithKeyInMemory();
    std::string sealed = keys->Seal(Value);
    for (auto _ : state)
        benchmark::DoNotOptimize(keys->Open(sealed));
}

} // namespace

BENCHMARK(Set);
BENCHMARK(Set_Baseline);
BENCHMARK(SealSet);
// The raw table does no sealing, so the same plain writes serve again as the baseline, registered
// under a second name.
BENCHMARK(Set_Baseline)->Name("SealSet_Baseline");
BENCHMARK(Get);
BENCHMARK(Get_Baseline);
BENCHMARK(GetOpen);
BENCHMARK(Get_Baseline)->Name("GetOpen_Baseline");
BENCHMARK(Seal);
BENCHMARK(Open);
