#pragma once

#include <optional>
#include <string>

namespace Zorva {

struct AppOptions {
    bool Headless = false;
    std::string ScriptPath; // "-" reads commands from standard input
    int Width = 0;          // pixels; 0 = the default for the mode
    int Height = 0;
    std::string ConfigPath;
    std::string DataDir;
    std::string ContactsDir; // the address book's vCard folder; empty: the XDG data folder's
    std::string OutputDir;   // where relative screenshot and dump paths go
    std::string FirstScene;  // scene opened at start (default: the app's first scene)
    std::string Language;    // a language name or code; empty: the desktop locale's
    bool DebugLog = false;   // also write the debug lines (whole service answers, secrets hidden)
    // "YYYY-MM-DD": the run's clock starts at 10:00 local time on that day and runs on; empty: the real
    // clock.
    std::string Today;
    // Time-outs of the service calls in seconds: connecting, an answer that stalls (whole seconds), the
    // whole call; 0 keeps the default (10, 30, 120).
    double HttpConnectSeconds = 0;
    int HttpStallSeconds = 0;
    double HttpTotalSeconds = 0;
    bool ShowHelp = false;

    // Parses the command line; on a bad argument returns nothing and sets error.
    static std::optional<AppOptions> Parse(int argc, const char* const* argv, std::string& error);
    static const char* Usage();
};

} // namespace Zorva
