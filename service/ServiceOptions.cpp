#include "service/ServiceOptions.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#ifndef ZORVA_SERVICE_DEFAULT_SEED
#define ZORVA_SERVICE_DEFAULT_SEED "service/seed/demo.json"
#endif

namespace Zorva::Service {

std::filesystem::path ServiceOptions::DefaultStateDir() {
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

std::string ServiceOptions::Usage() {
    return "Usage: zorva-service [--port N] [--state-dir DIR] [--seed FILE] [--ready-file FILE]\n"
           "  --port N           port on 127.0.0.1 (0, the default, picks a free one)\n"
           "  --state-dir DIR    database and certificates (default " +
           DefaultStateDir().string() +
           ")\n"
           "  --seed FILE        demo data (default " +
           DefaultSeedFile().string() +
           ")\n"
           "  --ready-file FILE  written with the port once the service listens\n";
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
        if (const std::size_t equals = arg.find('=');
            arg.starts_with("--") && equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            value = std::string(arg.substr(equals + 1));
            hasValue = true;
        }
        if (name != "--port" && name != "--state-dir" && name != "--seed" && name != "--ready-file") {
            error = "unknown option " + std::string(arg);
            return ParseResult::Error;
        }
        if (!hasValue) {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return ParseResult::Error;
            }
            value = argv[++i];
        }
        if (name == "--port") {
            int port = -1;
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
        } else {
            options.ReadyFile = value;
        }
    }
    out = std::move(options);
    return ParseResult::Run;
}

} // namespace Zorva::Service
