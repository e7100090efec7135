/*
 * Turns the command line into a ServiceOptions and supplies the defaults for its paths. Parse
 * fills a local copy, starting from the default state folder and seed file, and hands it over only
 * when the whole line was accepted. For "--today" it relies on ClockFrom, which builds a clock
 * source that moves on with real time from a fixed day.
 */
#include "service/ServiceOptions.h"

#include "service/SeedObject.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string_view>

#ifndef ZORVA_SERVICE_DEFAULT_SEED
// A build may define its own path; this fallback is relative, so it is looked up from the working
// directory.
#define ZORVA_SERVICE_DEFAULT_SEED "service/seed/demo.json"
#endif

namespace Zorva::Service {

std::filesystem::path ServiceOptions::DefaultStateDir() {
    // A relative XDG_STATE_HOME is passed over, as the XDG convention asks for absolute paths.
    // With neither variable usable, the folder lies in the working directory.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') {
        return std::filesystem::path(state) / "zorva-service";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "state" / "zorva-service";
    }
    return std::filesystem::path("zorva-service-state");
}

std::filesystem::path ServiceOptions::DefaultSeedFile() {
    return ZORVA_SERVICE_DEFAULT_SEED;
}

namespace {

// The clock of a run that starts at 10:00 UTC on `day` and runs on from there.
std::optional<ServiceClock::Source> ClockFrom(const std::string& day) {
    std::tm start{};
    // Both checks must hold: IsDate accepts the text, and strptime has to consume it to the last
    // character.
    const char* end = SeedObject::IsDate(day) ? strptime(day.c_str(), "%Y-%m-%d", &start) : nullptr;
    if (!end || *end != '\0') {
        return std::nullopt;
    }
    start.tm_hour = ServiceOptions::TodayStartHour;
    // timegm reads the fields as UTC, so the machine's time zone does not move the start.
    const auto startsAt = std::chrono::system_clock::from_time_t(timegm(&start));
    // Elapsed time comes from the steady clock, so a change of the system time during the run does
    // not make this clock jump.
    const auto launched = std::chrono::steady_clock::now();
    return ServiceClock::Source([startsAt, launched] {
        return startsAt + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                              std::chrono::steady_clock::now() - launched);
    });
}

} // namespace

std::string ServiceOptions::Usage() {
    return "Usage: zorva-service [--port N] [--state-dir DIR] [--seed FILE] [--ready-file FILE] [--today "
           "YYYY-MM-DD]\n"
           "  --port N           port on 127.0.0.1 (0, the default, picks a free one)\n"
           "  --state-dir DIR    database and certificates (default " +
           DefaultStateDir().string() +
           ")\n"
           "  --seed FILE        demo data (default " +
           DefaultSeedFile().string() +
           ")\n"
           "  --ready-file FILE  written with the port once the service listens\n"
           "  --today YYYY-MM-DD the service's clock starts at 10:00 UTC on that day (the day of its "
           "tickets)\n";
}

ServiceOptions::ParseResult ServiceOptions::Parse(int argc, const char* const* argv, ServiceOptions& out,
                                                  std::string& error) {
    ServiceOptions options;
    options.StateDir = DefaultStateDir();
    options.SeedFile = DefaultSeedFile();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            return ParseResult::Help;
        }
        std::string_view name = arg;
        std::string value;
        bool hasValue = false;
        // Only the first '=' separates name from value, so "--seed=a=b.json" gives the value
        // "a=b.json".
        if (const std::size_t equals = arg.find('=');
            arg.starts_with("--") && equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            value = std::string(arg.substr(equals + 1));
            hasValue = true;
        }
        if (name != "--port" && name != "--state-dir" && name != "--seed" && name != "--ready-file" &&
            name != "--today") {
            error = "unknown option " + std::string(arg);
            return ParseResult::Error;
        }
        if (!hasValue) {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return ParseResult::Error;
            }
            // Takes the next argument whatever it looks like and moves i past it: "--seed --port"
            // sets the seed file to "--port".
            value = argv[++i];
        }
        if (name == "--port") {
            int port = -1;
            // The end check refuses trailing text such as "80x", which from_chars alone would read
            // as 80.
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
            if (ec != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535) {
                error = "--port needs a number from 0 to 65535";
                return ParseResult::Error;
            }
            options.Port = port;
        } else if (value.empty()) {
            error = std::string(name) + " needs a value";
            return ParseResult::Error;
        } else if (name == "--state-dir") {
            options.StateDir = value;
        } else if (name == "--seed") {
            options.SeedFile = value;
        } else if (name == "--today") {
            std::optional<ServiceClock::Source> clock = ClockFrom(value);
            if (!clock) {
                error = "--today needs a day written YYYY-MM-DD";
                return ParseResult::Error;
            }
            options.Clock = std::move(*clock);
        } else {
            options.ReadyFile = value;
        }
    }
    // Reached only without an error or a help request; until here the caller's out is untouched.
    out = std::move(options);
    return ParseResult::Run;
}

} // namespace Zorva::Service
