#pragma once

#include "service/ConnectionLimits.h"

#include <functional>
#include <memory>
#include <string>

struct ssl_ctx_st;

namespace Zorva::Service {

// Watches the TLS connections of the server, through its SSL context, and cuts the ones that hold a
// request thread without serving a request: a handshake that does not finish in time, a connection idle
// for too long, a request whose head grows past its limit, a peer over its number of connections. A cut
// connection reads end-of-stream at once, so its thread lets it go.
class ConnectionGate {
public:
    using Log = std::function<void(const std::string& line)>;

    ConnectionGate(ConnectionLimits limits, Log log);
    ~ConnectionGate();
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    // Watches the connections made with this context; call before the server starts, once.
    void Attach(ssl_ctx_st* context);

    // The connection of the calling request thread begins or ends serving a request (its head has
    // been read; its answer has been written).
    static void RequestStarted();
    static void RequestFinished();

    // Logs what was cut since the last summary line (the gate logs one a second at most by itself).
    void Flush();

    struct Counts {
        int Open = 0;
        long long OverPeerLimit = 0;
        long long HandshakeTimeouts = 0;
        long long IdleTimeouts = 0;
        long long HeadsTooLarge = 0;
    };
    Counts Snapshot() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Zorva::Service
