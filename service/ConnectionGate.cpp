#include "service/ConnectionGate.h"

#include <arpa/inet.h>
#include <condition_variable>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace Zorva::Service {

namespace {

using Clock = std::chrono::steady_clock;

enum class Phase { Handshake, Waiting, Serving };

// How often deadlines are checked, and how often a summary of cut connections may be logged.
constexpr auto CheckInterval = std::chrono::milliseconds(100);
constexpr auto LogInterval = std::chrono::seconds(1);

std::string PeerOf(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return {};
    }
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&address)->sin_addr, text, sizeof text);
    } else if (address.ss_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&address)->sin6_addr, text, sizeof text);
    }
    return text;
}

} // namespace

struct ConnectionGate::Impl {
    struct Connection {
        Impl* Gate = nullptr;
        int Fd = -1;
        std::string Peer;
        Phase Stage = Phase::Handshake;
        Clock::time_point Since;
        std::size_t HeadBytes = 0;
        bool IsCut = false;
    };

    ConnectionLimits Limits;
    Log Write;
    mutable std::mutex Lock;
    std::condition_variable Wake;
    bool IsStopping = false;
    std::map<const Connection*, std::unique_ptr<Connection>> Open;
    Counts Cut, Logged;
    Clock::time_point LastLog;
    // Cut connections have their descriptor replaced by this one: reads give end-of-stream, writes vanish.
    int DeadFd = -1;
    std::thread Watchdog;

    // The connection of the request thread that is serving it (the TLS callbacks and the request
    // handlers of one connection run on one thread).
    static thread_local Connection* Current;

    static int ConnectionIndex() {
        static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, &ForgetConnection);
        return index;
    }
    static int GateIndex() {
        static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
        return index;
    }
    static Impl* GateOf(const SSL* ssl) {
        return static_cast<Impl*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), GateIndex()));
    }

    // Called by OpenSSL when the connection's SSL object goes, before its socket is closed.
    static void ForgetConnection(void*, void* pointer, CRYPTO_EX_DATA*, int, long, void*) {
        if (auto* connection = static_cast<Connection*>(pointer)) {
            connection->Gate->Forget(connection);
        }
    }

    static void OnInfo(const SSL* ssl, int where, int) {
        Impl* gate = GateOf(ssl);
        if (!gate) {
            return;
        }
        if (where & SSL_CB_HANDSHAKE_START) {
            gate->Register(const_cast<SSL*>(ssl));
        }
        if (where & SSL_CB_HANDSHAKE_DONE) {
            gate->HandshakeDone(static_cast<Connection*>(SSL_get_ex_data(ssl, ConnectionIndex())));
        }
    }

    // Every TLS record read passes here with its 5-byte header, whose last two bytes give its length.
    static void OnMessage(int isWrite, int, int type, const void* bytes, size_t length, SSL* ssl, void*) {
        if (isWrite || type != SSL3_RT_HEADER || length < 5) {
            return;
        }
        // Acknowledge what arrives at once: a client that waits for the acknowledgement before sending the
        // rest of a request (Nagle's algorithm, as httplib's client does) would otherwise wait for the
        // delayed one, about 40 ms.
        const int yes = 1;
        setsockopt(SSL_get_fd(ssl), IPPROTO_TCP, TCP_QUICKACK, &yes, sizeof yes);
        Impl* gate = GateOf(ssl);
        auto* connection = static_cast<Connection*>(SSL_get_ex_data(ssl, ConnectionIndex()));
        if (gate && connection) {
            const auto* header = static_cast<const unsigned char*>(bytes);
            gate->Received(connection, (std::size_t(header[3]) << 8) | header[4]);
        }
    }

    Impl(ConnectionLimits limits, Log log) : Limits(limits), Write(std::move(log)) {
        DeadFd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
        Watchdog = std::thread([this] { WatchDeadlines(); });
    }

    ~Impl() {
        {
            std::lock_guard guard(Lock);
            IsStopping = true;
        }
        Wake.notify_all();
        Watchdog.join();
        if (DeadFd >= 0) {
            ::close(DeadFd);
        }
    }

    void Register(SSL* ssl) {
        if (SSL_get_ex_data(ssl, ConnectionIndex())) {
            return; // a renegotiation: known already
        }
        auto connection = std::make_unique<Connection>();
        connection->Gate = this;
        connection->Fd = SSL_get_fd(ssl);
        connection->Peer = PeerOf(connection->Fd);
        connection->Since = Clock::now();
        Connection* added = connection.get();
        SSL_set_ex_data(ssl, ConnectionIndex(), added);
        Current = added;

        std::lock_guard guard(Lock);
        Open.emplace(added, std::move(connection));
        int ofPeer = 0;
        Connection* oldest = nullptr;
        for (const auto& [key, other] : Open) {
            if (other->IsCut || other->Peer != added->Peer) {
                continue;
            }
            ++ofPeer;
            if (other.get() != added && other->Stage != Phase::Serving &&
                (!oldest || Rank(*other) < Rank(*oldest))) {
                oldest = other.get();
            }
        }
        if (ofPeer > Limits.PerPeer) {
            CutOff(oldest ? *oldest : *added);
            ++Cut.OverPeerLimit;
        }
    }

    // Which connection goes first when a peer has too many: one still in its handshake, then the one idle
    // the longest.
    static std::pair<int, Clock::time_point> Rank(const Connection& c) {
        return {c.Stage == Phase::Handshake ? 0 : 1, c.Since};
    }

    void HandshakeDone(Connection* connection) {
        std::lock_guard guard(Lock);
        if (connection && connection->Stage == Phase::Handshake) {
            connection->Stage = Phase::Waiting;
            connection->Since = Clock::now();
        }
    }

    void Received(Connection* connection, std::size_t bytes) {
        std::lock_guard guard(Lock);
        if (connection->Stage != Phase::Waiting || connection->IsCut) {
            return;
        }
        connection->HeadBytes += bytes;
        if (connection->HeadBytes > Limits.HeadBytes) {
            CutOff(*connection);
            ++Cut.HeadsTooLarge;
        }
    }

    void SetPhase(Phase phase) {
        std::lock_guard guard(Lock);
        if (Current) {
            Current->Stage = phase;
            Current->Since = Clock::now();
            Current->HeadBytes = 0;
        }
    }

    void Forget(Connection* connection) {
        if (Current == connection) {
            Current = nullptr;
        }
        std::lock_guard guard(Lock);
        Open.erase(connection);
    }

    // Runs under Lock, so the descriptor is still the connection's: the SSL object (and this entry) goes
    // before the server closes its socket.
    void CutOff(Connection& connection) {
        if (connection.IsCut) {
            return;
        }
        connection.IsCut = true;
        ::shutdown(connection.Fd, SHUT_RDWR);
        if (DeadFd >= 0) {
            ::dup2(DeadFd, connection.Fd);
        }
    }

    void WatchDeadlines() {
        std::unique_lock guard(Lock);
        while (!IsStopping) {
            Wake.wait_for(guard, CheckInterval);
            const auto now = Clock::now();
            for (const auto& [key, connection] : Open) {
                if (connection->IsCut) {
                    continue;
                }
                if (connection->Stage == Phase::Handshake && now - connection->Since > Limits.Handshake) {
                    CutOff(*connection);
                    ++Cut.HandshakeTimeouts;
                } else if (connection->Stage == Phase::Waiting && now - connection->Since > Limits.Idle) {
                    CutOff(*connection);
                    ++Cut.IdleTimeouts;
                }
            }
            guard.unlock();
            LogCuts(false);
            guard.lock();
        }
    }

    // One line now and then for what was cut, not one a connection: a flood must not flood the log.
    void LogCuts(bool isFinal) {
        Counts now, before;
        {
            std::lock_guard guard(Lock);
            if (!isFinal && Clock::now() - LastLog < LogInterval) {
                return;
            }
            now = Cut;
            before = Logged;
            Logged = Cut;
            LastLog = Clock::now();
        }
        std::string line;
        auto add = [&line](long long count, const std::string& what) {
            if (count > 0) {
                line += (line.empty() ? "" : ", ") + std::to_string(count) + " " + what;
            }
        };
        add(now.OverPeerLimit - before.OverPeerLimit,
            "over the limit of " + std::to_string(Limits.PerPeer) + " per peer");
        add(now.HandshakeTimeouts - before.HandshakeTimeouts, "with no handshake in time");
        add(now.IdleTimeouts - before.IdleTimeouts, "idle too long");
        add(now.HeadsTooLarge - before.HeadsTooLarge,
            "with request headers over " + std::to_string(Limits.HeadBytes) + " bytes");
        if (!line.empty() && Write) {
            Write("Connections cut: " + line);
        }
    }
};

thread_local ConnectionGate::Impl::Connection* ConnectionGate::Impl::Current = nullptr;

ConnectionGate::ConnectionGate(ConnectionLimits limits, Log log)
    : _impl(std::make_unique<Impl>(limits, std::move(log))) {}

ConnectionGate::~ConnectionGate() = default;

void ConnectionGate::Attach(ssl_ctx_st* context) {
    SSL_CTX_set_ex_data(context, Impl::GateIndex(), _impl.get());
    SSL_CTX_set_info_callback(context, &Impl::OnInfo);
    SSL_CTX_set_msg_callback(context, &Impl::OnMessage);
}

void ConnectionGate::RequestStarted() {
    if (Impl::Current) {
        Impl::Current->Gate->SetPhase(Phase::Serving);
    }
}

void ConnectionGate::RequestFinished() {
    if (Impl::Current) {
        Impl::Current->Gate->SetPhase(Phase::Waiting);
    }
}

void ConnectionGate::Flush() {
    _impl->LogCuts(true);
}

ConnectionGate::Counts ConnectionGate::Snapshot() const {
    std::lock_guard guard(_impl->Lock);
    Counts counts = _impl->Cut;
    counts.Open = static_cast<int>(_impl->Open.size());
    return counts;
}

} // namespace Zorva::Service
