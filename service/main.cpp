/*
 * Runs the service from the command line until SIGINT or SIGTERM arrives, then stops it in order.
 * It exits with 0 after help or a normal stop, 2 for bad options and 1 when the server cannot
 * start.
 */
#include "service/ServiceOptions.h"
#include "service/ServiceServer.h"

#include <csignal>
#include <cstdio>
#include <pthread.h>

int main(int argc, char** argv) {
    using Zorva::Service::ServiceOptions;
    ServiceOptions options;
    std::string error;
    switch (ServiceOptions::Parse(argc, argv, options, error)) {
    case ServiceOptions::ParseResult::Help:
        std::fputs(ServiceOptions::Usage().c_str(), stdout);
        return 0;
    case ServiceOptions::ParseResult::Error:
        std::fprintf(stderr, "zorva-service: %s\n%s", error.c_str(), ServiceOptions::Usage().c_str());
        return 2;
    case ServiceOptions::ParseResult::Run:
        break;
    }

    // Blocked before any thread starts, so only the wait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    Zorva::Service::ServiceServer server(options);
    if (!server.Start(error)) {
        std::fprintf(stderr, "zorva-service: %s\n", error.c_str());
        return 1;
    }
    int received = 0;
    // A stop signal that came during Start has stayed pending and is taken here at once.
    sigwait(&stopSignals, &received);
    std::printf("Stopping (%s)\n", received == SIGINT ? "SIGINT" : "SIGTERM");
    // Stdout may be buffered, so the line is pushed out before Stop begins.
    std::fflush(stdout);
    server.Stop();
    return 0;
}
