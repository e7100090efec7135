#pragma once

#include <chrono>
#include <cstddef>

namespace Zorva::Service {

// What a connection to the service may hold. The defaults leave a real client (the app, curl) far from
// every limit on loopback, and keep idle or flooding peers from holding the request threads.
struct ConnectionLimits {
    // Connections one peer address may have open at once. A further one pushes out the peer's oldest
    // connection that is not inside a request (one still in its TLS handshake first).
    int PerPeer = 32;
    // From the first byte the server waits for to the end of the TLS handshake.
    std::chrono::milliseconds Handshake{3000};
    // Longest wait on an open connection for the next request to arrive whole.
    std::chrono::milliseconds Idle{5000};
    // Most bytes a request may send before its request line and headers are complete.
    std::size_t HeadBytes = 64 * 1024;
    // Most header lines a request may have.
    std::size_t HeaderCount = 100;
    // Threads serving connections: more than one peer's connections, so a busy peer leaves room for others.
    int Workers = 64;
};

} // namespace Zorva::Service
