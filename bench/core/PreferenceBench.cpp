// Typed preferences (plain and sealed) against the raw SQLite upsert and select they stand on; and a
// write among many keys written in this run (the layer keeps them for GetAllPreferences) against
// the raw upsert on a table of as many rows (goal at 100,000 keys: 1.2 times or less), and against
// the store's own write on the same database.
#include "core/LocalDataAccessScript.h"
#include "platform/desktop/store/SodiumKeyStore.h"
#include "platform/desktop/store/SqliteKeyValueStore.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <sqlite3.h>
#include <string>

using namespace Zorva;
namespace fs = std::filesystem;

namespace {

fs::path TempDir() {
    std::random_device r;
    auto dir = fs::temp_directory_path() / ("zorva-prefbench-" + std::to_string(r()));
    fs::create_directories(dir);
    return dir;
}

// 200 bytes that change on every write (an unchanged value would let SQLite skip the write).
std::string Value(uint64_t i) {
    std::string v(200, 'x');
    auto n = std::to_string(i);
    v.replace(0, n.size(), n);
    return v;
}

struct Prefs {
    fs::path Dir = TempDir();
    SqliteKeyValueStore Store{Dir};
    SodiumKeyStore Keys{Dir};
    Runtime runtime;
    LocalDataAccessScript* Access;
    Prefs() {
        runtime.Services().Register<IKeyValueStore>(Store);
        runtime.Services().Register<IKeyStore>(Keys);
        Access = &runtime.CreateObject("Prefs").AddComponent<LocalDataAccessScript>();
    }
    ~Prefs() { fs::remove_all(Dir); }
};

void Set(benchmark::State& state, const char* key) {
    Prefs p;
    uint64_t i = 0;
    for (auto _ : state)
        p.Access->SetPreference(key, Value(i++));
}
void Get(benchmark::State& state, const char* key) {
    Prefs p;
    p.Access->SetPreference(key, Value(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(p.Access->GetPreference<std::string>(key));
}

void SetString(benchmark::State& s) {
    Set(s, "Email");
}
void SetSealed(benchmark::State& s) {
    Set(s, "AccessToken");
}
void GetString(benchmark::State& s) {
    Get(s, "Email");
}
void GetSealed(benchmark::State& s) {
    Get(s, "AccessToken");
}

// The same work straight on SQLite: one prepared upsert or select on an equivalent table.
struct Raw {
    fs::path Dir = TempDir();
    sqlite3* Db = nullptr;
    sqlite3_stmt* Upsert = nullptr;
    sqlite3_stmt* Select = nullptr;
    Raw() {
        sqlite3_open((Dir / "raw.db").c_str(), &Db);
        sqlite3_exec(Db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL);",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(
            Db,
            "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value=excluded.value",
            -1, &Upsert, nullptr);
        sqlite3_prepare_v2(Db, "SELECT value FROM kv WHERE key=?1", -1, &Select, nullptr);
    }
    ~Raw() {
        sqlite3_finalize(Upsert);
        sqlite3_finalize(Select);
        sqlite3_close(Db);
        fs::remove_all(Dir);
    }
    void Write(const std::string& key, const std::string& value) {
        sqlite3_bind_text(Upsert, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_blob(Upsert, 2, value.data(), int(value.size()), SQLITE_STATIC);
        sqlite3_step(Upsert);
        sqlite3_reset(Upsert);
    }
    std::string Read(const std::string& key) {
        sqlite3_bind_text(Select, 1, key.data(), int(key.size()), SQLITE_STATIC);
        std::string out;
        if (sqlite3_step(Select) == SQLITE_ROW)
            out.assign(static_cast<const char*>(sqlite3_column_blob(Select, 0)),
                       size_t(sqlite3_column_bytes(Select, 0)));
        sqlite3_reset(Select);
        return out;
    }
};

void RawSet(benchmark::State& state) {
    Raw raw;
    uint64_t i = 0;
    for (auto _ : state)
        raw.Write("Email", Value(i++));
}
void RawGet(benchmark::State& state) {
    Raw raw;
    raw.Write("Email", Value(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.Read("Email"));
}
void SetString_Baseline(benchmark::State& s) {
    RawSet(s);
}
void SetSealed_Baseline(benchmark::State& s) {
    RawSet(s);
}
void GetString_Baseline(benchmark::State& s) {
    RawGet(s);
}
void GetSealed_Baseline(benchmark::State& s) {
    RawGet(s);
}

// The keys of a run that wrote `count` of them, visited in a scattered order.
std::string KeyOf(uint64_t i) {
    return "Key" + std::to_string(i);
}
uint64_t Scattered(uint64_t i, uint64_t count) {
    return (i * 7919) % count;
}

// Preferences that wrote `count` keys in this run; made once for each count and shared by the
// benchmarks below.
Prefs& PrefsWithKeys(uint64_t count) {
    static std::map<uint64_t, std::unique_ptr<Prefs>> made;
    auto& p = made[count];
    if (!p) {
        p = std::make_unique<Prefs>();
        for (uint64_t i = 0; i < count; ++i)
            p->Access->SetPreference(KeyOf(i), Value(i));
    }
    return *p;
}

void SetAmongKeys(benchmark::State& state) {
    const auto count = uint64_t(state.range(0));
    Prefs& p = PrefsWithKeys(count);
    uint64_t i = 0;
    for (auto _ : state) {
        p.Access->SetPreference(KeyOf(Scattered(i, count)), Value(i));
        ++i;
    }
}

void SetAmongKeys_Baseline(benchmark::State& state) {
    const auto count = uint64_t(state.range(0));
    Raw raw;
    sqlite3_exec(raw.Db, "BEGIN", nullptr, nullptr, nullptr);
    for (uint64_t i = 0; i < count; ++i)
        raw.Write(KeyOf(i), Value(i));
    sqlite3_exec(raw.Db, "COMMIT", nullptr, nullptr, nullptr);
    uint64_t i = 0;
    for (auto _ : state) {
        raw.Write(KeyOf(Scattered(i, count)), Value(i));
        ++i;
    }
}

// The same writes with the store alone (what the preferences layer adds: its list of this run's keys),
// on the same database.
void LayerAmongKeys(benchmark::State& state) {
    SetAmongKeys(state);
}
void LayerAmongKeys_Baseline(benchmark::State& state) {
    const auto count = uint64_t(state.range(0));
    Prefs& p = PrefsWithKeys(count);
    uint64_t i = 0;
    for (auto _ : state) {
        p.Store.Set(KeyOf(Scattered(i, count)), Value(i));
        ++i;
    }
}

BENCHMARK(SetString)->MinTime(1.0);
BENCHMARK(SetString_Baseline)->MinTime(1.0);
BENCHMARK(SetSealed)->MinTime(1.0);
BENCHMARK(SetSealed_Baseline)->MinTime(1.0);
BENCHMARK(GetString);
BENCHMARK(GetString_Baseline);
BENCHMARK(GetSealed);
BENCHMARK(GetSealed_Baseline);
BENCHMARK(SetAmongKeys)->Arg(1000)->Arg(100000)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SetAmongKeys_Baseline)->Arg(1000)->Arg(100000)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LayerAmongKeys)->Arg(100000)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LayerAmongKeys_Baseline)->Arg(100000)->Iterations(20000)->Unit(benchmark::kMicrosecond);

} // namespace
