/*
 * Exercises the key-value store against real files: reopening, file modes, crashes, two
 * connections, two processes, damaged files, unusable paths and refused writes. The tests share a
 * fixture with a fresh temporary folder and a warning log, and several compare what one store
 * wrote with what a second store reads from the same files. Cases that must die or change process
 * limits run in a forked child, which reports back through its exit status. Scopes matter: a store
 * in an inner block is closed before the lines after that block spoil or reopen the files.
 */
#include "StoreTestSupport.h"
#include "platform/desktop/store/SqliteKeyValueStore.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Zorva::StoreTests {
namespace {

namespace fs = std::filesystem;

// Runs body in a forked child that ends with _exit(body()) unless body ends it first; returns the wait
// status. No store may be open in the parent across the fork (SQLite connections must not cross one).
template <typename Body>
int RunInChild(Body body) {
    pid_t child = ::fork();
    // The child never returns from here: _exit skips static destructors, exit handlers and stdio
    // flushing, so the copied test program neither runs on nor prints its buffered output twice.
    if (child == 0) {
        // Both limits are zero, so a child ended by a signal leaves no core file.
        struct rlimit noCore {};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

std::vector<fs::path> FilesStartingWith(const fs::path& directory, std::string_view prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(directory))
        if (entry.path().filename().string().starts_with(prefix))
            found.push_back(entry.path());
    return found;
}

class SqliteKeyValueStoreTest : public ::testing::Test {
protected:
    // The fixture names this folder but does not create it, so the first store opened on it has
    // to.
    fs::path DataDirectory() const { return Temp.Path() / "data"; }
    fs::path DatabasePath() const { return DataDirectory() / SqliteKeyValueStore::FileName; }

    TempDirectory Temp;
    WarningLog Warnings;
};

TEST_F(SqliteKeyValueStoreTest, ValuesSurviveReopeningAndDeletesToo) {
    {
        SqliteKeyValueStore store(DataDirectory(), Warnings.Sink());
        EXPECT_TRUE(store.IsPersistent());
        store.Set("AppClientId", "46");
        store.Set("Email", "old@example.org");
        store.Set("Email", "visitor@example.org");
        store.Set("TempEmail", "gone@example.org");
        store.Delete("TempEmail");
    }
    SqliteKeyValueStore reopened(DataDirectory(), Warnings.Sink());
    EXPECT_EQ(reopened.Get("AppClientId"), "46");
    EXPECT_EQ(reopened.Get("Email"), "visitor@example.org");
    EXPECT_FALSE(reopened.Has("TempEmail"));
    EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"AppClientId", "Email"}));
    EXPECT_TRUE(Warnings.Lines().empty());
}

// The preferences hold personal data: the folder and every file of the database are private.
TEST_F(SqliteKeyValueStoreTest, MakesTheMissingDataDirectoryAndFilesPrivate) {
    fs::path nested = Temp.Path() / "a" / "b" / "zorva";
    SqliteKeyValueStore store(nested, Warnings.Sink());
    store.Set("Email", "visitor@example.org");

    EXPECT_EQ(ModeOf(Temp.Path() / "a"), 0700u);
    EXPECT_EQ(ModeOf(nested), 0700u);
    EXPECT_EQ(ModeOf(nested / "preferences.db"), 0600u);
    // SQLite normally deletes the -wal and -shm files when the last connection closes, so their
    // modes are read while the store is open.
    EXPECT_EQ(ModeOf(nested / "preferences.db-wal"), 0600u);
    EXPECT_EQ(ModeOf(nested / "preferences.db-shm"), 0600u);
}

// A crash right after Set returns keeps the value: it is in the WAL, which the next open replays.
TEST_F(SqliteKeyValueStoreTest, ValuesWrittenBeforeACrashAreThereAfterwards) {
    const std::string large(300'000, 'x');
    for (bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "_exit");
        TempDirectory directory;
        int status = RunInChild([&] {
            SqliteKeyValueStore store(directory.Path());
            store.Set("AccessToken", "sealed-text");
            store.Set("TourData", large);
            store.Set("AccessToken", "newer-sealed-text");
            if (killed)
                ::raise(SIGKILL);
            ::_exit(0); // no destructor, no close, no checkpoint
            return 0;
        });
        ASSERT_TRUE(killed ? WIFSIGNALED(status) : WIFEXITED(status));
        // A log with content proves that the child did not close cleanly; without this check the
        // reads below could pass with nothing to replay.
        ASSERT_GT(fs::file_size(directory.Path() / "preferences.db-wal"), 0u);

        SqliteKeyValueStore store(directory.Path(), Warnings.Sink());
        EXPECT_EQ(store.Get("AccessToken"), "newer-sealed-text");
        EXPECT_EQ(store.Get("TourData"), large);
    }
    EXPECT_TRUE(Warnings.Lines().empty());
}

// Both stores stay open throughout, so neither may answer from values it remembers: first must
// return the Email that second wrote last.
TEST_F(SqliteKeyValueStoreTest, TwoStoresOnOneFileSeeEachOthersWrites) {
    SqliteKeyValueStore first(DataDirectory(), Warnings.Sink());
    SqliteKeyValueStore second(DataDirectory(), Warnings.Sink());
    first.Set("Email", "visitor@example.org");
    EXPECT_EQ(second.Get("Email"), "visitor@example.org");
    second.Set("Email", "other@example.org");
    // Version does not exist yet; deleting a missing key must not produce a warning, as the empty
    // log at the end confirms.
    second.Delete("Version");
    first.Set("Version", "1.0 L-7");
    EXPECT_EQ(first.Get("Email"), "other@example.org");
    EXPECT_EQ(second.Get("Version"), "1.0 L-7");
    EXPECT_TRUE(Warnings.Lines().empty());
}

// Two processes writing the same file at once: every write lands, none is reported as failed.
TEST_F(SqliteKeyValueStoreTest, ConcurrentWritersInTwoProcessesAllLand) {
    constexpr int WritesEach = 300;
    // The child writes one byte once its store is open, and the parent's read blocks until then,
    // so the parent opens its store only after the child's opening is finished and both write at
    // about the same time.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    if (child == 0) {
        // The child's memory is its own after the fork, so its warnings cannot reach the fixture's
        // log and travel as exit status 0 or 1.
        WarningLog childWarnings;
        SqliteKeyValueStore store(DataDirectory(), childWarnings.Sink());
        char go = 0;
        (void)!::write(ready[1], &go, 1);
        for (int i = 0; i < WritesEach; ++i)
            store.Set("child/" + std::to_string(i), std::string(200, 'c'));
        ::_exit(childWarnings.Lines().empty() ? 0 : 1);
    }
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    {
        SqliteKeyValueStore store(DataDirectory(), Warnings.Sink());
        for (int i = 0; i < WritesEach; ++i)
            store.Set("parent/" + std::to_string(i), std::string(200, 'p'));
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the child reported failed writes";
        EXPECT_EQ(store.Keys().size(), 2u * WritesEach);
    }
    ::close(ready[0]);
    ::close(ready[1]);
    SqliteKeyValueStore reopened(DataDirectory(), Warnings.Sink());
    EXPECT_EQ(reopened.Keys().size(), 2u * WritesEach);
    EXPECT_EQ(reopened.Get("child/299"), std::string(200, 'c'));
    EXPECT_TRUE(Warnings.Lines().empty());
}

// Enough writes to cross the checkpoint threshold many times; the data stays whole and the WAL bounded.
TEST_F(SqliteKeyValueStoreTest, ManyWritesAreCheckpointedWithoutLoss) {
    const std::string value(4000, 'v');
    {
        SqliteKeyValueStore store(DataDirectory(), Warnings.Sink());
        // The 6000 writes cycle through 700 keys: key/0 is last written at i = 5600 (8 times 700)
        // and key/699 at i = 5599, while the final i = 5999 lands on key/399.
        for (int i = 0; i < 6000; ++i)
            store.Set("key/" + std::to_string(i % 700), value + std::to_string(i));
        EXPECT_EQ(store.Get("key/0"), value + "5600");
        // The limit is 67,108,864 bytes. The size is taken with the store still open because a
        // clean close would normally remove the log.
        EXPECT_LT(fs::file_size(DataDirectory() / "preferences.db-wal"), 64u << 20);
    }
    SqliteKeyValueStore reopened(DataDirectory(), Warnings.Sink());
    EXPECT_EQ(reopened.Keys().size(), 700u);
    EXPECT_EQ(reopened.Get("key/699"), value + "5599");
    EXPECT_TRUE(Warnings.Lines().empty());
}

struct DamageCase {
    const char* Name;
    // Spoils the database file of a store that held "Email".
    void (*Spoil)(const fs::path& database);
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << damage.Name;
}

void WriteGarbage(const fs::path& database) {
    WriteBytes(database, std::string(8192, '\x5a'));
}

// Keeps the header but overwrites the pages after the first two.
void OverwriteLaterPages(const fs::path& database) {
    std::string bytes = ReadBytes(database);
    // Starts at byte 8192 and writes 0, 7, 14 and so on modulo 256. A file of 8192 bytes or less
    // would stay unchanged, so the test first fills the store with about 200,000 bytes of values.
    for (size_t i = 2 * 4096; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    WriteBytes(database, bytes);
}

// A garbage file beside a WAL left by a crash: the WAL goes aside with it and is not replayed into the
// new file.
void GarbageBesideAWal(const fs::path& database) {
    WriteGarbage(database);
    WriteBytes(fs::path(database) += "-wal", ReadBytes(fs::path(database) += "-wal.saved"));
    fs::remove(fs::path(database) += "-wal.saved");
}

class SqliteKeyValueStoreDamageTest : public SqliteKeyValueStoreTest,
                                      public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SqliteKeyValueStoreDamageTest, IsMovedAsideAndTheStoreStartsEmpty) {
    {
        SqliteKeyValueStore store(DataDirectory());
        for (int i = 0; i < 200; ++i)
            store.Set("key/" + std::to_string(i), std::string(1000, 'k'));
        store.Set("Email", "visitor@example.org");
    }
    // Only this case needs a log left by a crash, so the function pointer itself selects it. The
    // child skips the destructor, and the log is then renamed to the -wal.saved name that
    // GarbageBesideAWal copies back.
    if (GetParam().Spoil == GarbageBesideAWal) {
        int status = RunInChild([&] {
            SqliteKeyValueStore store(DataDirectory());
            store.Set("Email", "from-the-wal@example.org");
            ::_exit(0); // leaves the WAL behind
            return 0;
        });
        ASSERT_TRUE(WIFEXITED(status));
        fs::rename(DataDirectory() / "preferences.db-wal", DataDirectory() / "preferences.db-wal.saved");
    }
    GetParam().Spoil(DatabasePath());
    const std::string spoiled = ReadBytes(DatabasePath());
    // ReadBytes returns an empty string when there is no log, so the later comparison with the log
    // set aside also holds for cases without one.
    const std::string spoiledWal = ReadBytes(DataDirectory() / "preferences.db-wal");

    {
        SqliteKeyValueStore store(DataDirectory(), Warnings.Sink());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.Keys().empty());
        store.Set("Email", "new@example.org");
    }
    auto lines = Warnings.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("was damaged"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("moved it aside as preferences.db.corrupt-"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("Email"), std::string::npos) << "no key in a log line";

    auto aside = FilesStartingWith(DataDirectory(), "preferences.db.corrupt-");
    // The prefix also matches the log moved along with the database; once that is dropped, exactly
    // one file may remain.
    std::erase_if(aside, [](const fs::path& path) { return path.string().ends_with("-wal"); });
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), spoiled);
    EXPECT_EQ(ReadBytes(fs::path(aside[0]) += "-wal"), spoiledWal) << "the log goes with the file";

    SqliteKeyValueStore reopened(DataDirectory(), Warnings.Sink());
    EXPECT_EQ(reopened.Get("Email"), "new@example.org");
    EXPECT_EQ(reopened.Keys().size(), 1u);
    EXPECT_EQ(Warnings.Lines().size(), 1u) << "the new file opens quietly";
}

INSTANTIATE_TEST_SUITE_P(Damage, SqliteKeyValueStoreDamageTest,
                         ::testing::Values(DamageCase{"Garbage", WriteGarbage},
                                           DamageCase{"LaterPages", OverwriteLaterPages},
                                           DamageCase{"GarbageBesideAWal", GarbageBesideAWal}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A path that cannot hold the file is not damage: nothing is moved, the run goes on in memory.
TEST_F(SqliteKeyValueStoreTest, AnUnusablePathLeavesTheStoreInMemoryForTheRun) {
    struct Case {
        const char* Name;
        fs::path Directory;
        void (*Prepare)(const fs::path& directory);
    };
    const Case cases[] = {
        {"directory is a file", Temp.Path() / "file",
         [](const fs::path& directory) { WriteBytes(directory, "not a folder"); }},
        {"database is a folder", Temp.Path() / "folder",
         [](const fs::path& directory) { fs::create_directories(directory / "preferences.db"); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        test.Prepare(test.Directory);
        WarningLog warnings;
        SqliteKeyValueStore store(test.Directory, warnings.Sink());
        EXPECT_FALSE(store.IsPersistent());
        store.Set("Email", "visitor@example.org");
        EXPECT_EQ(store.Get("Email"), "visitor@example.org");

        auto lines = warnings.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("kept in memory for this run"), std::string::npos) << lines[0];
        // Skipped for the first case, whose path is a plain file that cannot be listed; in the
        // second the obstructing folder must still be there, not renamed.
        if (fs::is_directory(test.Directory)) {
            EXPECT_TRUE(fs::is_directory(test.Directory / "preferences.db"));
            EXPECT_TRUE(FilesStartingWith(test.Directory, "preferences.db.corrupt-").empty());
        }
    }
}

// A write the disk refuses is reported, not thrown, and leaves the old value readable.
TEST_F(SqliteKeyValueStoreTest, AFailedWriteIsReportedAndKeepsTheOldValue) {
    int status = RunInChild([&] {
        WarningLog warnings;
        SqliteKeyValueStore store(DataDirectory(), warnings.Sink());
        store.Set("SecretKeyName", "old");
        // SIGXFSZ would by default end the process; ignored, it lets the oversized write fail with
        // an error the store can report.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit smallFiles {
            // Files may not grow beyond 262,144 bytes, while the value below has 1,048,576. The
            // limit holds for the whole process and would cover its later writes too, hence the
            // child.
            256 * 1024, 256 * 1024
        };
        ::setrlimit(RLIMIT_FSIZE, &smallFiles);
        store.Set("SecretKeyName", std::string(1 << 20, 'n'));
        // Return codes 1 to 4 tell the parent which check failed: the warning, a key name in it,
        // the old value, or the next write.
        auto lines = warnings.Lines();
        if (lines.size() != 1 || lines[0].find("writing a value failed") == std::string::npos)
            return 1;
        if (lines[0].find("SecretKeyName") != std::string::npos)
            return 2;
        if (store.Get("SecretKeyName") != "old")
            return 3;
        // A small value still fits under the limit, so this shows that the failed write left the
        // store usable.
        store.Set("SecretKeyName", "small");
        return store.Get("SecretKeyName") == "small" ? 0 : 4;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
} // namespace Zorva::StoreTests
