/*
 * Checks what the service leaves on disk and how a start succeeds or fails: certificates, keys,
 * the database, the ready file and file modes. Tests on a running TestService read its state
 * folder, stop it, start it again on the same folder and compare. Count opens the database
 * directly, so those tests stop the service first. The tests of start options build a
 * ServiceServer themselves with a silent log. One test changes the umask, which is shared by the
 * whole process.
 */
#include "service/ServiceStore.h"
#include "tests/service/TestService.h"

#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sstream>
#include <sys/stat.h>

namespace Zorva::Testing {
namespace {

// A file that cannot be opened reads as an empty text, so callers that check for non-empty content
// also prove that the file exists.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct StoredCounts {
    std::size_t Institutions = 0;
    std::size_t Settings = 0;
    int Version = -1;
};

StoredCounts Count(const std::filesystem::path& database) {
    std::string error;
    auto store = Service::ServiceStore::Open(database, error);
    // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, which a function with a
    // result cannot do. The if below then guards the store.
    EXPECT_TRUE(store) << error;
    StoredCounts counts;
    if (store) {
        const auto institutions = store->Institutions();
        counts.Institutions = institutions.size();
        for (const auto& institution : institutions) {
            counts.Settings += store->Settings(institution.Id).size();
        }
        counts.Version = store->UserVersion();
    }
    return counts;
}

bool AnswersStartUp(const TestService& service) {
    auto client = service.Client();
    auto result = client->Post("/api/InitialZorvaData?code=" + service.Demo().InitialAccessCode,
                               R"({"Email":"NotRegisteredYet","Version":"1 A-1","AppClientId":46})",
                               "application/json");
    return result && result->status == 200;
}

TEST(ServiceState, RestartReusesCertificatesAndDoesNotDuplicateSeedData) {
    TestService service;
    const std::filesystem::path dir = service.StateDir();
    const std::string ca = ReadFile(dir / "ca.pem");
    const std::string server = ReadFile(dir / "server.pem");
    ASSERT_FALSE(ca.empty());
    ASSERT_FALSE(server.empty());
    for (const char* key : {"ca.key", "server.key"}) {
        struct stat info {};
        ASSERT_EQ(stat((dir / key).c_str(), &info), 0) << key;
        // 0600 is read and write for the owner alone; the mask drops the file type bits that
        // st_mode also carries.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << key;
    }
    service.Stop();
    const StoredCounts first = Count(dir / "zorva-service.db");
    EXPECT_EQ(first.Institutions, service.Seed().Institutions.size());
    // The total matches the first institution's settings as long as no other seeded institution
    // has settings of its own.
    EXPECT_EQ(first.Settings, service.Seed().Institutions.front().Settings.size());
    EXPECT_EQ(first.Version, Service::ServiceStore::SchemaVersion);

    ASSERT_TRUE(service.Start());
    EXPECT_EQ(ReadFile(dir / "ca.pem"), ca);
    EXPECT_EQ(ReadFile(dir / "server.pem"), server);
    EXPECT_TRUE(AnswersStartUp(service));
    service.Stop();
    const StoredCounts second = Count(dir / "zorva-service.db");
    EXPECT_EQ(second.Institutions, first.Institutions);
    EXPECT_EQ(second.Settings, first.Settings);
}

TEST(ServiceState, ReplacesALostServerCertificateUnderTheSameCa) {
    TestService service;
    const std::filesystem::path dir = service.StateDir();
    const std::string ca = ReadFile(dir / "ca.pem");
    const std::string server = ReadFile(dir / "server.pem");
    service.Stop();
    // server.pem stays behind but is no use without its private key, so the start has to make a
    // new pair. ca.key is kept, which lets the same CA sign it.
    std::filesystem::remove(dir / "server.key");

    ASSERT_TRUE(service.Start());
    EXPECT_EQ(ReadFile(dir / "ca.pem"), ca) << "clients that trust the CA keep working";
    EXPECT_NE(ReadFile(dir / "server.pem"), server);
    EXPECT_TRUE(AnswersStartUp(service));
}

TEST(ServiceState, StartFailsCleanlyWhenThePortIsTaken) {
    TestService first;
    Service::ServiceOptions options;
    // The port is held by the running first server, so binding it again must fail. The state
    // folder is the same one too, and the last check shows that the failed start left the first
    // service answering.
    options.Port = first.Port();
    options.StateDir = first.StateDir();
    options.SeedFile = TestService::DemoSeedFile();
    options.LogSink = [](const std::string&) {};
    Service::ServiceServer second(options);
    std::string error;
    EXPECT_FALSE(second.Start(error));
    EXPECT_NE(error.find(std::to_string(first.Port())), std::string::npos) << error;
    EXPECT_TRUE(AnswersStartUp(first));
}

TEST(ServiceState, ReadyFileHoldsThePort) {
    const std::filesystem::path dir = TestService::MakeTempDir();
    Service::ServiceOptions options;
    options.StateDir = dir / "state";
    options.SeedFile = TestService::DemoSeedFile();
    options.ReadyFile = dir / "ready";
    options.LogSink = [](const std::string&) {};
    {
        Service::ServiceServer server(options);
        std::string error;
        ASSERT_TRUE(server.Start(error)) << error;
        EXPECT_EQ(ReadFile(options.ReadyFile), std::to_string(server.Port()) + "\n");
    }
    std::filesystem::remove_all(dir);
}

TEST(ServiceState, StartFailsOnAMissingSeed) {
    const std::filesystem::path dir = TestService::MakeTempDir();
    Service::ServiceOptions options;
    options.StateDir = dir;
    options.SeedFile = dir / "missing.json";
    options.LogSink = [](const std::string&) {};
    Service::ServiceServer server(options);
    std::string error;
    EXPECT_FALSE(server.Start(error));
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

// The mask keeps the sticky bit as well as the permissions, so 01777 is told from 0777. A path
// that cannot be read gives 0, which matches none of the modes expected below.
unsigned ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

Service::ServiceOptions QuietOptions(const std::filesystem::path& stateDir) {
    Service::ServiceOptions options;
    options.StateDir = stateDir;
    options.SeedFile = TestService::DemoSeedFile();
    options.LogSink = [](const std::string&) {};
    return options;
}

TEST(ServiceState, TheFolderAndTheDatabaseFilesAreTheOwnersAlone) {
    const std::filesystem::path dir = TestService::MakeTempDir();
    // With umask 022 new files would come out as 0644 and folders as 0755, so the modes found
    // below must be set by the service itself.
    const mode_t umaskBefore = ::umask(022);
    {
        // A state folder made by hand, open to others, is tightened.
        const std::filesystem::path state = dir / "state";
        std::filesystem::create_directory(state);
        ::chmod(state.c_str(), 0755);
        Service::ServiceServer server(QuietOptions(state));
        std::string error;
        ASSERT_TRUE(server.Start(error)) << error;
        EXPECT_EQ(ModeOf(state), 0700u);
        // SQLite keeps the -wal and -shm files beside the database while it is open in WAL mode,
        // so they are checked with the server still running.
        for (const char* file : {"zorva-service.db", "zorva-service.db-wal", "zorva-service.db-shm"}) {
            EXPECT_EQ(ModeOf(state / file), 0600u) << file;
        }
    }
    {
        // A database in any folder, also one left readable by an earlier run.
        const std::filesystem::path file = dir / "elsewhere.db";
        std::ofstream(file).close();
        ::chmod(file.c_str(), 0644);
        std::string error;
        auto store = Service::ServiceStore::Open(file, error);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(store->Institutions().size(), 0u);
        for (const char* suffix : {"", "-wal", "-shm"}) {
            EXPECT_EQ(ModeOf(file.string() + suffix), 0600u) << suffix;
        }
    }
    ::umask(umaskBefore);
    {
        // A folder others share is not made the service's.
        const std::filesystem::path shared = dir / "shared";
        std::filesystem::create_directory(shared);
        ::chmod(shared.c_str(), 01777);
        // 01777 is the mode of a folder like /tmp. Tightening it to 0700 would lock other users
        // out, so the start must fail and leave the mode as it was.
        Service::ServiceServer server(QuietOptions(shared));
        std::string error;
        EXPECT_FALSE(server.Start(error));
        EXPECT_NE(error.find("shared folder"), std::string::npos) << error;
        EXPECT_EQ(ModeOf(shared), 01777u);
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace Zorva::Testing
