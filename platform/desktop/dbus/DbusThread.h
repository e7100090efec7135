#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sdbus {
class IConnection;
class Error;
} // namespace sdbus

namespace Zorva {

// A thread that owns one D-Bus connection: it connects, then runs the jobs posted to it and the
// bus's own work (signals, replies) in turn, so everything touching the connection and its proxies
// happens on it. Stopped and joined by the destructor, after the jobs posted before it: the owner
// posts one that lets go of its proxies first.
class DbusThread {
public:
    using Connected = std::function<void(sdbus::IConnection&)>;
    using Failed = std::function<void(const sdbus::Error&)>;

    // busAddress empty: the system bus. connected runs on the thread once connected (a D-Bus error
    // thrown from it goes to failed as well); failed when there is no bus.
    DbusThread(std::string busAddress, Connected connected, Failed failed);
    ~DbusThread();
    DbusThread(const DbusThread&) = delete;
    DbusThread& operator=(const DbusThread&) = delete;

    // Runs job on the thread after the connection is made (dropped when there is none). A D-Bus
    // error thrown from it is logged.
    void Post(std::function<void()> job);

    // A D-Bus error's name and message, for log lines.
    static std::string Describe(const sdbus::Error& error);

private:
    void Run(std::string busAddress, Connected connected, Failed failed);
    void Wake();

    int _wake = -1;
    std::mutex _mutex;
    std::vector<std::function<void()>> _jobs;
    bool _quit = false;
    std::thread _thread;
};

} // namespace Zorva
