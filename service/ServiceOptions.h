#pragma once

#include "service/ConnectionLimits.h"
#include "service/ServiceClock.h"

#include <filesystem>
#include <functional>
#include <string>

namespace Zorva::Service {

struct ServiceOptions {
    // The hour (UTC) at which "--today" starts the clock.
    static constexpr int TodayStartHour = 10;

    // 0 picks any free port.
    int Port = 0;
    // Database and certificates.
    std::filesystem::path StateDir;
    std::filesystem::path SeedFile;
    // Receives the port once the service listens.
    std::filesystem::path ReadyFile;
    // Where log lines go; standard output when empty.
    std::function<void(const std::string& line)> LogSink;
    // The wall clock of expiry, membership and ticket dates; the system clock when empty (tests move it,
    // "--today" starts it on a fixed day).
    ServiceClock::Source Clock;
    // What one connection may hold (tests shorten the time-outs).
    ConnectionLimits Connections;

    // $XDG_STATE_HOME/zorva-service, else ~/.local/state/zorva-service.
    static std::filesystem::path DefaultStateDir();
    static std::filesystem::path DefaultSeedFile();
    static std::string Usage();

    enum class ParseResult { Run, Help, Error };
    // Reads "--port N", "--state-dir DIR", "--seed FILE", "--ready-file FILE", "--today YYYY-MM-DD" (also
    // "--name=value") and "--help" over the defaults.
    static ParseResult Parse(int argc, const char* const* argv, ServiceOptions& out, std::string& error);
};

} // namespace Zorva::Service
