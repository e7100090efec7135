/*
 * Records the first signal in a flag that the main program polls through Received, and does
 * nothing else in the handler.
 */
#include "app/QuitSignals.h"

#include <csignal>

namespace Zorva {

namespace {

volatile std::sig_atomic_t g_received = 0;
struct sigaction g_previousInterrupt {};
struct sigaction g_previousTerminate {};

extern "C" void OnQuitSignal(int signal) {
    if (g_received != 0) {
        // Asked twice: the run is stuck ending, so stop the way the signal would have.
        std::signal(signal, SIG_DFL);
        // The signal is blocked while its own handler runs, so the raised one takes its default
        // action once this returns.
        std::raise(signal);
        return;
    }
    g_received = signal;
}

} // namespace

QuitSignals::QuitSignals() {
    // A value left by an earlier object would make the first signal count as the second.
    g_received = 0;
    struct sigaction action {};
    action.sa_handler = &OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &g_previousInterrupt);
    sigaction(SIGTERM, &action, &g_previousTerminate);
}

QuitSignals::~QuitSignals() {
    sigaction(SIGINT, &g_previousInterrupt, nullptr);
    sigaction(SIGTERM, &g_previousTerminate, nullptr);
}

int QuitSignals::Received() {
    return g_received;
}

const char* QuitSignals::Name(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

} // namespace Zorva
