/*
 * Runs the service inside the test process on a temporary state directory. The constructor makes
 * the directory, loads the seed for the test's own use and starts the server; Stop and Start then
 * restart it on the same state. The server calls back into this object for its log and its clock,
 * so it is destroyed before the members those callbacks use. The log is shared under a lock and
 * the clock offset is atomic.
 */
#include "tests/service/TestService.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <httplib.h>

namespace Zorva::Testing {

std::filesystem::path TestService::DemoSeedFile() {
    return std::filesystem::path(ZORVA_SOURCE_DIR) / "service" / "seed" / "demo.json";
}

std::filesystem::path TestService::MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorva-service-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the path of the new directory
    // afterwards.
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "mkdtemp failed";
    }
    return pattern;
}

TestService::TestService(std::filesystem::path seedFile, Service::ConnectionLimits connections)
    : _stateDir(MakeTempDir()), _seedFile(std::move(seedFile)), _connections(connections) {
    std::string error;
    EXPECT_TRUE(Service::SeedData::Load(_seedFile, _seed, error)) << error;
    Start();
}

TestService::~TestService() {
    // Before the log it writes to goes.
    Server.reset();
    std::error_code ec;
    std::filesystem::remove_all(_stateDir, ec);
}

bool TestService::Start() {
    // The new server is constructed before the assignment destroys the old one, so the old one is
    // stopped first.
    Stop();
    Service::ServiceOptions options;
    // Port 0 leaves the choice of a free port to the system, so a restart can change the number.
    options.Port = 0;
    options.StateDir = _stateDir;
    options.SeedFile = _seedFile;
    options.Connections = _connections;
    options.LogSink = [this](const std::string& line) {
        std::lock_guard guard(_logLock);
        _log.push_back(line);
    };
    // The offset is read at each call, so moving the clock reaches a running server. It also
    // outlives a restart.
    options.Clock = [this] {
        return std::chrono::system_clock::now() + std::chrono::seconds(_clockOffset.load());
    };
    Server = std::make_unique<Service::ServiceServer>(options);
    std::string error;
    const bool started = Server->Start(error);
    EXPECT_TRUE(started) << error;
    return started;
}

void TestService::Stop() {
    if (Server) {
        Server->Stop();
    }
}

void TestService::SetClock(std::chrono::system_clock::time_point now) {
    // The offset is kept in whole seconds: a time 90.7 s ahead is stored as 90.
    _clockOffset =
        std::chrono::duration_cast<std::chrono::seconds>(now - std::chrono::system_clock::now()).count();
}

std::string TestService::SetToday(const std::string& day) {
    std::tm utc{};
    EXPECT_TRUE(strptime((day + "T10:00:00").c_str(), "%Y-%m-%dT%H:%M:%S", &utc)) << day;
    // timegm reads the fields as UTC, where mktime would apply the machine's time zone.
    SetClock(std::chrono::system_clock::from_time_t(timegm(&utc)));
    return day;
}

int TestService::Port() const {
    return Server->Port();
}

std::unique_ptr<httplib::SSLClient> TestService::Client(const std::string& host) const {
    auto client = std::make_unique<httplib::SSLClient>(host, Port());
    client->set_ca_cert_path(CaFile().c_str());
    client->enable_server_certificate_verification(true);
    client->set_connection_timeout(5);
    client->set_read_timeout(5);
    return client;
}

std::vector<std::string> TestService::LogLines() const {
    // The copy is made under the lock, so the sink can go on adding lines while a test reads its
    // own list.
    std::lock_guard guard(_logLock);
    return _log;
}

} // namespace Zorva::Testing
