/*
 * Runs a D-Bus connection on a thread of its own. Other threads hand over work with Post, which
 * queues a job under _mutex and writes to the eventfd _wake. Run takes the queue in one swap, runs
 * the jobs without the lock, handles pending bus messages, then polls the bus and _wake together.
 * _jobs and _quit are shared under _mutex, while the connection is local to Run. Without a bus,
 * Run only drops jobs until told to quit.
 */
#include "platform/desktop/dbus/DbusThread.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <sdbus-c++/sdbus-c++.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace Zorva {

namespace {

// The longest the thread sleeps without news, so a stop is never waited for long.
constexpr int LongestSleepMilliseconds = 200;

// The socket file a "unix:path=" address names (the system bus's unless given), when it is not
// there: connecting would only fail (and the bus library keeps what it allocated for the attempt).
std::optional<std::string> MissingSocket(const std::string& busAddress) {
    std::string address = busAddress;
    if (address.empty()) {
        const char* system = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
        address = system && *system ? system : "unix:path=/run/dbus/system_bus_socket";
    }
    address = address.substr(0, address.find(';'));
    const std::string prefix = "unix:path=";
    // Other kinds of address name no file to look for, so they count as not missing and connecting
    // is tried.
    if (address.rfind(prefix, 0) != 0)
        return std::nullopt;
    std::string path = address.substr(prefix.size());
    // Cuts the address's options: "/tmp/bus,guid=ab" becomes "/tmp/bus".
    path = path.substr(0, path.find(','));
    if (std::filesystem::exists(path))
        return std::nullopt;
    return path;
}

} // namespace

DbusThread::DbusThread(std::string busAddress, Connected connected, Failed failed) {
    // Made before the thread starts, since Run polls it. If this fails, _wake is negative, which
    // poll ignores, and the time-out still ends each sleep.
    _wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    _thread = std::thread([this, address = std::move(busAddress), connected = std::move(connected),
                           failed = std::move(failed)]() mutable {
        Run(std::move(address), std::move(connected), std::move(failed));
    });
}

DbusThread::~DbusThread() {
    {
        // The lock must be released before the join, because Run takes it to see _quit.
        std::lock_guard lock(_mutex);
        _quit = true;
    }
    Wake();
    _thread.join();
    if (_wake >= 0)
        close(_wake);
}

void DbusThread::Wake() {
    uint64_t one = 1;
    if (_wake >= 0)
        (void)!write(_wake, &one, sizeof one);
}

void DbusThread::Post(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    Wake();
}

std::string DbusThread::Describe(const sdbus::Error& error) {
    return error.getName() + ": " + error.getMessage();
}

void DbusThread::Run(std::string busAddress, Connected connected, Failed failed) {
    std::unique_ptr<sdbus::IConnection> connection;
    try {
        if (auto missing = MissingSocket(busAddress))
            throw sdbus::Error("org.freedesktop.DBus.Error.FileNotFound",
                               "Failed to open bus (no socket at " + *missing + ")");
        connection = busAddress.empty() ? sdbus::createSystemBusConnection()
                                        : sdbus::createSessionBusConnectionWithAddress(busAddress);
        connected(*connection);
    } catch (const sdbus::Error& error) {
        failed(error);
        // When the error came from connected, the connection exists and the thread goes on to the
        // main loop.
        if (!connection) {
            // Nothing to do without a bus but wait to be stopped.
            for (;;) {
                {
                    std::lock_guard lock(_mutex);
                    _jobs.clear();
                    if (_quit)
                        return;
                }
                pollfd wake{_wake, POLLIN, 0};
                ::poll(&wake, 1, LongestSleepMilliseconds);
                uint64_t count;
                (void)!read(_wake, &count, sizeof count);
            }
        }
    }
    for (;;) {
        std::vector<std::function<void()>> jobs;
        bool quit = false;
        {
            std::lock_guard lock(_mutex);
            jobs.swap(_jobs);
            // Read under the same lock as the swap: once quit is seen, the jobs posted before it
            // are already in jobs and run before the loop ends.
            quit = _quit;
        }
        // Empties the counter, or poll would return at once from then on; with nothing to read,
        // the call fails without blocking.
        uint64_t count;
        (void)!read(_wake, &count, sizeof count);
        for (auto& job : jobs) {
            try {
                // A job may throw only sdbus::Error: another exception would leave the thread's
                // function and end the process.
                job();
            } catch (const sdbus::Error& error) {
                Log::Warning("D-Bus: " + Describe(error));
            }
        }
        if (quit)
            break;
        try {
            while (connection->processPendingRequest()) {
            }
        } catch (const sdbus::Error& error) {
            Log::Warning("D-Bus: " + Describe(error));
        }
        auto data = connection->getEventLoopPollData();
        pollfd fds[2] = {{data.fd, data.events, 0}, {_wake, POLLIN, 0}};
        int timeout = LongestSleepMilliseconds;
        // The bus gives a point in time, not a duration: 50,000 microseconds left become 50 ms, a
        // time already past gives 0, and 900,000 is held to 200 ms.
        if (data.timeout_usec != UINT64_MAX) {
            auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now().time_since_epoch());
            auto left = std::chrono::microseconds(int64_t(data.timeout_usec)) - now;
            timeout = int(std::clamp<int64_t>(left.count() / 1000, 0, LongestSleepMilliseconds));
        }
        ::poll(fds, 2, timeout);
    }
    // The caller's proxies go with the jobs' captures before the connection.
    std::lock_guard lock(_mutex);
    // Jobs posted after the last swap are dropped without being run.
    _jobs.clear();
}

} // namespace Zorva
