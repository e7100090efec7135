#pragma once

#include "service/SeedData.h"
#include "service/ServiceServer.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace httplib {
class SSLClient;
}

namespace Zorva::Testing {

// A zorva-service run in this process on a free port, with its own temporary state directory
// (removed at the end) and its log lines kept for inspection.
class TestService {
public:
    // The demo seed unless another file is given.
    explicit TestService(std::filesystem::path seedFile = DemoSeedFile(),
                         Service::ConnectionLimits connections = {});
    ~TestService();

    // Starts (again, after Stop) on the same state directory. Fails the current test when it cannot.
    bool Start();
    void Stop();

    int Port() const;
    std::string BaseUrl() const { return Server->BaseUrl(); }
    const std::filesystem::path& StateDir() const { return _stateDir; }
    std::filesystem::path CaFile() const { return Server->CaCertificatePath(); }
    // A client of this service that verifies it against the service's CA, connecting by `host`.
    std::unique_ptr<httplib::SSLClient> Client(const std::string& host = "127.0.0.1") const;
    std::vector<std::string> LogLines() const;
    // Moves the service's wall clock on; it starts at the real time.
    void AdvanceClock(std::chrono::seconds by) { _clockOffset += by.count(); }
    // Sets the service's wall clock to `now`, from where it runs on.
    void SetClock(std::chrono::system_clock::time_point now);
    // The service's wall clock set to 10:00 UTC of a day, "YYYY-MM-DD"; the day is returned.
    std::string SetToday(const std::string& day);

    // The institution records of the seed in use (the test's source of the secrets).
    const Service::SeedData& Seed() const { return _seed; }
    const Service::Institution& Demo() const { return _seed.Institutions.front().Record; }

    static std::filesystem::path DemoSeedFile();
    // A fresh temporary directory.
    static std::filesystem::path MakeTempDir();

    std::unique_ptr<Service::ServiceServer> Server;

private:
    std::filesystem::path _stateDir;
    std::filesystem::path _seedFile;
    Service::ConnectionLimits _connections;
    Service::SeedData _seed;
    mutable std::mutex _logLock;
    std::vector<std::string> _log;
    std::atomic<long long> _clockOffset{0};
};

} // namespace Zorva::Testing
