// Crash safety of the preference store: a child process writes preferences, sealed ones among
// them, through the real store and reports each write once SetPreference has returned; it is
// killed with SIGKILL at a random moment. The file must then pass SQLite's integrity check, hold
// every reported write (or a later one of the same key), and no sealed value may be readable in
// the clear in the database or its WAL. The trials share one data folder, so each one starts
// from the state the last crash left.
//
// ZORVA_CRASH_TRIALS sets the number of trials (default 30), ZORVA_CRASH_SEED the random seed.
#include "StoreTestSupport.h"
#include "core/LocalDataAccessScript.h"
#include "platform/desktop/store/SodiumKeyStore.h"
#include "platform/desktop/store/SqliteKeyValueStore.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sqlite3.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Zorva {
namespace {

namespace fs = std::filesystem;
using StoreTests::ReadBytes;
using StoreTests::TempDirectory;
using StoreTests::WarningLog;

// What the writer writes: the key, whether the store seals it, and the size of its values.
struct Entry {
    const char* Key;
    bool Sealed;
    size_t Size;
};
constexpr Entry Entries[] = {
    {"AccessToken", true, 40},       {"AzureServiceKey", true, 60}, {"AzureInstituteToken", true, 30},
    {"TempAccountCode", true, 40},   {"Account", true, 20'000},     {"Email", false, 30},
    {"MembershipStatus", false, 10}, {"TourData", false, 150'000},  {"InAppMessages", false, 4'000},
};
constexpr size_t EntryCount = std::size(Entries);

// Sealed values carry this text, which must never be in the files.
constexpr std::string_view SealedMarker = "CLEAR-SECRET-";
constexpr std::string_view PlainMarker = "plain-value-";

// "<marker><seq>:" padded to the entry's size.
std::string ValueOf(const Entry& entry, uint64_t seq) {
    std::string value = std::string(entry.Sealed ? SealedMarker : PlainMarker) + std::to_string(seq) + ":";
    if (value.size() < entry.Size)
        value.append(entry.Size - value.size(), char('a' + seq % 26));
    return value;
}

// The sequence number of a value ValueOf made, or -1.
int64_t SeqOf(const Entry& entry, const std::string& value) {
    std::string_view marker = entry.Sealed ? SealedMarker : PlainMarker;
    if (value.compare(0, marker.size(), marker) != 0)
        return -1;
    size_t colon = value.find(':');
    if (colon == std::string::npos)
        return -1;
    int64_t seq = std::strtoll(value.c_str() + marker.size(), nullptr, 10);
    return value == ValueOf(entry, uint64_t(seq)) ? seq : -1;
}

// The child: writes for ever, reporting "<entry index> <seq>" after each write.
[[noreturn]] void RunWriter(const fs::path& dir, uint64_t firstSeq, uint32_t seed, int reportFd) {
    SqliteKeyValueStore store(dir);
    SodiumKeyStore keys(dir);
    Runtime runtime;
    runtime.Services().Register<IKeyValueStore>(store);
    runtime.Services().Register<IKeyStore>(keys);
    auto& prefs = runtime.CreateObject("Preferences").AddComponent<LocalDataAccessScript>();
    std::mt19937 random(seed);
    for (uint64_t seq = firstSeq;; ++seq) {
        size_t index = random() % EntryCount;
        prefs.SetPreference(Entries[index].Key, ValueOf(Entries[index], seq));
        std::string report = std::to_string(index) + " " + std::to_string(seq) + "\n";
        if (::write(reportFd, report.data(), report.size()) != ssize_t(report.size()))
            ::_exit(1);
    }
}

// Runs PRAGMA integrity_check on the file as SQLite itself sees it; "ok" when sound.
std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::string error = sqlite3_errmsg(db);
        sqlite3_close(db);
        return "cannot open: " + error;
    }
    std::string result;
    char* error = nullptr;
    int rc = sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "(null)";
            return 0;
        },
        &result, &error);
    if (rc != SQLITE_OK)
        result = std::string("failed: ") + (error ? error : sqlite3_errstr(rc));
    sqlite3_free(error);
    sqlite3_close(db);
    return result;
}

int FromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

TEST(PreferenceCrashSafety, SigkillNeverLosesAReportedWriteNorLeaksASealedOne) {
    const int trials = FromEnvironment("ZORVA_CRASH_TRIALS", 30);
    const uint32_t seed =
        uint32_t(FromEnvironment("ZORVA_CRASH_SEED", int(std::random_device{}() & 0x7fffffff)));
    SCOPED_TRACE("ZORVA_CRASH_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    TempDirectory dir;
    const fs::path db = dir.Path() / SqliteKeyValueStore::FileName;
    const fs::path wal = dir.Path() / (std::string(SqliteKeyValueStore::FileName) + "-wal");

    // The newest sequence number each entry must have at least.
    std::map<size_t, int64_t> floor;
    size_t reportedWrites = 0;
    bool sawPlainText = false;
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        uint64_t firstSeq = uint64_t(trial + 1) * 1'000'000;
        uint32_t childSeed = random();
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            RunWriter(dir.Path(), firstSeq, childSeed, report[1]);
        }
        ::close(report[1]);
        // From before the store has opened to well into the writes.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 30'000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";

        std::string reports;
        char buffer[4096];
        for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
            reports.append(buffer, size_t(n));
        ::close(report[0]);
        std::istringstream lines(reports);
        size_t index = 0;
        int64_t seq = 0;
        while (lines >> index >> seq) {
            ASSERT_LT(index, EntryCount);
            floor[index] = std::max(floor[index], seq);
            ++reportedWrites;
        }

        // The files as the crash left them.
        std::string files = ReadBytes(db) + ReadBytes(wal);
        EXPECT_EQ(files.find(SealedMarker), std::string::npos) << "a sealed value is in the clear";
        sawPlainText = sawPlainText || files.find(PlainMarker) != std::string::npos;
        if (!fs::exists(db))
            continue; // killed before the store made its file
        ASSERT_EQ(IntegrityCheck(db), "ok");

        WarningLog warnings;
        SqliteKeyValueStore store(dir.Path(), warnings.Sink());
        SodiumKeyStore keys(dir.Path());
        {
            Runtime runtime;
            runtime.Services().Register<IKeyValueStore>(store);
            runtime.Services().Register<IKeyStore>(keys);
            auto& prefs = runtime.CreateObject("Preferences").AddComponent<LocalDataAccessScript>();
            for (auto& [entryIndex, lowest] : floor) {
                const Entry& entry = Entries[entryIndex];
                std::string value = prefs.GetPreference<std::string>(entry.Key, "<absent>");
                int64_t stored = SeqOf(entry, value);
                EXPECT_GE(stored, lowest)
                    << entry.Key << " lost its reported write " << lowest << ": " << value.substr(0, 40);
                if (entry.Sealed) {
                    EXPECT_EQ(store.Get(entry.Key).value_or("").rfind(SodiumKeyStore::SealedPrefix, 0), 0u)
                        << entry.Key << " is not sealed";
                }
                lowest = std::max(lowest, stored);
            }
        }
        EXPECT_TRUE(warnings.Lines().empty()) << warnings.Lines().front();
        if (HasFatalFailure() || HasFailure())
            break;
    }
    EXPECT_GT(reportedWrites, size_t(trials)) << "the writer hardly wrote: the trials prove little";
    EXPECT_TRUE(sawPlainText)
        << "the plain values were never found in the files, so neither would a sealed one";
    std::printf("%d trials, %zu reported writes\n", trials, reportedWrites);
}

} // namespace
} // namespace Zorva
