#pragma once

namespace Zorva {

// Turns SIGINT and SIGTERM into a request to end the run. A headless run reads no window events,
// so without this nothing would stop it but SIGKILL; with it the frame loop ends as it does for
// a closed window: scenes unload and the stores close. A second signal while the run is ending
// takes its default action at once. The previous handlers come back when the object goes.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // The signal received since the handlers were installed (SIGINT or SIGTERM), or 0.
    static int Received();
    // "SIGINT" or "SIGTERM".
    static const char* Name(int signal);
};

} // namespace Zorva
