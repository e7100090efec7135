// The service under idle, slow and flooding peers, on loopback: what it cuts, and that a normal request
// stays fast meanwhile. The figures are printed for the record.
#include "tests/service/TestService.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace Zorva::Testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Opens a plain TCP connection to loopback and sends nothing, not even the start of a TLS
// handshake. The caller owns the descriptor and closes it; -1 means that the connection failed.
int ConnectTcp(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True when the service has closed the connection (end of stream or reset) within `within`.
bool IsClosedWithin(int fd, std::chrono::milliseconds within) {
    const auto deadline = Clock::now() + within;
    char byte = 0;
    // The body runs before the time is checked, so even a wait of 1 ms looks at the socket once.
    do {
        pollfd p{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The time left is held at 0 or more, because a negative timeout makes poll wait without
        // end.
        if (::poll(&p, 1, static_cast<int>(std::max<long long>(0, left.count()))) > 0) {
            // Bytes the service did send, such as TLS records, are taken one at a time and
            // dropped; they do not count as closing. This takes them from under OpenSSL, so a TLS
            // connection checked here should not be read through its SSL object afterwards.
            const ssize_t n = ::recv(fd, &byte, 1, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN)) {
                return true;
            }
        }
    } while (Clock::now() < deadline);
    return false;
}

// Resident memory of this process (the service runs in it).
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test. The number starts after the six characters of the prefix; stol skips the
        // blanks and stops at the unit.
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// A TLS connection to the service made by hand, to send what no ordinary client would.
class TlsConnection {
public:
    // Connects and performs the handshake at once, verifying the service's certificate against its
    // own CA file. Failure is reported only through IsOpen(), so tests assert that before they
    // write.
    explicit TlsConnection(const TestService& service) : _fd(ConnectTcp(service.Port())) {
        _context = SSL_CTX_new(TLS_client_method());
        SSL_CTX_load_verify_locations(_context, service.CaFile().c_str(), nullptr);
        SSL_CTX_set_verify(_context, SSL_VERIFY_PEER, nullptr);
        _ssl = SSL_new(_context);
        SSL_set_fd(_ssl, _fd);
        _isOpen = _fd >= 0 && SSL_connect(_ssl) == 1;
    }
    ~TlsConnection() {
        // SSL_set_fd leaves the descriptor with its owner, so it is closed by hand after the SSL
        // object is freed. No TLS shutdown is sent; the service just sees the TCP connection end.
        SSL_free(_ssl);
        SSL_CTX_free(_context);
        ::close(_fd);
    }
    bool IsOpen() const { return _isOpen; }
    int Fd() const { return _fd; }
    // The socket is blocking, so a write may wait while the service is not reading. False means
    // that the connection can no longer be written to.
    bool Write(const std::string& text) {
        return SSL_write(_ssl, text.data(), static_cast<int>(text.size())) > 0;
    }

private:
    int _fd;
    SSL_CTX* _context = nullptr;
    SSL* _ssl = nullptr;
    bool _isOpen = false;
};

// One normal request on a connection of its own (handshake included), in milliseconds; -1 on failure.
double TimedRequest(const TestService& service) {
    // The client is made before the clock starts, but httplib connects on the first request, so
    // the connection is still part of the time.
    auto client = service.Client();
    const auto start = Clock::now();
    auto result = client->Get("/site/login-help");
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return result && result->status == 200 ? ms : -1;
}

TEST(ServiceConnections, TwoHundredIdlePeersLeaveANormalRequestFast) {
    TestService service;
    // Shows that the service answers before the crowd arrives, and keeps the costs of a first
    // request out of the timings.
    ASSERT_GT(TimedRequest(service), 0);
    std::vector<int> idle;
    for (int i = 0; i < 200; ++i) {
        idle.push_back(ConnectTcp(service.Port()));
        ASSERT_GE(idle.back(), 0);
    }
    // Gives the service time to accept the connections and drop the surplus before anything is
    // timed.
    std::this_thread::sleep_for(200ms);
    std::vector<double> times;
    for (int i = 0; i < 10; ++i) {
        times.push_back(TimedRequest(service));
        ASSERT_GT(times.back(), 0) << "request " << i;
    }
    std::sort(times.begin(), times.end());
    // With ten sorted times, index 5 is the sixth, the upper of the two middle values. The limit
    // below applies to the slowest.
    std::printf("[ figures  ] with 200 idle connections: normal request median %.1f ms, slowest %.1f ms\n",
                times[times.size() / 2], times.back());
    EXPECT_LT(times.back(), 100.0);
    // Beyond the limit per peer the oldest idle connections were let go at once.
    int open = 0;
    for (int fd : idle) {
        open += IsClosedWithin(fd, 1ms) ? 0 : 1;
        ::close(fd);
    }
    // This service was started without limits of its own, so the count is held against a default
    // ConnectionLimits.
    EXPECT_LE(open, Service::ConnectionLimits().PerPeer);
}

TEST(ServiceConnections, HandshakesIdlersAndTricklesAreCutAtTheirDeadlines) {
    // Short deadlines keep the test quick. Each check first looks well before the deadline, 150 ms
    // against 300 and 200 ms against 400, and then allows a full second for the cut.
    Service::ConnectionLimits limits;
    limits.Handshake = 300ms;
    limits.Idle = 400ms;
    TestService service(TestService::DemoSeedFile(), limits);
    {
        // TCP, and not a byte.
        const int fd = ConnectTcp(service.Port());
        EXPECT_FALSE(IsClosedWithin(fd, 150ms)) << "not before its deadline";
        EXPECT_TRUE(IsClosedWithin(fd, 1000ms));
        ::close(fd);
    }
    {
        // A TLS connection that never asks for anything.
        TlsConnection tls(service);
        ASSERT_TRUE(tls.IsOpen());
        EXPECT_FALSE(IsClosedWithin(tls.Fd(), 200ms));
        EXPECT_TRUE(IsClosedWithin(tls.Fd(), 1000ms));
    }
    {
        // Headers one line at a time, never the end of them: sending keeps nothing alive.
        TlsConnection tls(service);
        ASSERT_TRUE(tls.IsOpen());
        tls.Write("GET /site/login-help HTTP/1.1\r\nHost: localhost\r\n");
        bool cut = false;
        const auto start = Clock::now();
        for (int line = 0; line < 30 && !cut; ++line) {
            // A failed write counts as a cut too, since the service may close between two lines.
            // Thirty rounds of 100 ms would last 3 seconds, so the limit of 1500 ms below holds
            // only if the cut comes while lines are still being sent.
            cut = !tls.Write("X-Slow-" + std::to_string(line) + ": 1\r\n") || IsClosedWithin(tls.Fd(), 100ms);
        }
        EXPECT_TRUE(cut);
        EXPECT_LT(Clock::now() - start, 1500ms);
    }
    EXPECT_GT(TimedRequest(service), 0) << "a normal request is still served";
}

TEST(ServiceConnections, APeerOverItsLimitLosesItsOldestIdleConnection) {
    Service::ConnectionLimits limits;
    limits.PerPeer = 4;
    TestService service(TestService::DemoSeedFile(), limits);
    std::vector<int> idle;
    for (int i = 0; i < 6; ++i) {
        idle.push_back(ConnectTcp(service.Port()));
        // The pause keeps the order of arrival clear. With a limit of 4, the fifth connection
        // pushes out idle[0] and the sixth idle[1], which leaves idle[2] to idle[5].
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(IsClosedWithin(idle[0], 500ms));
    EXPECT_TRUE(IsClosedWithin(idle[1], 500ms));
    for (int i = 2; i < 6; ++i) {
        EXPECT_FALSE(IsClosedWithin(idle[i], 10ms)) << i;
    }
    // Four idle connections fill the limit again, so this request costs the oldest of them,
    // idle[2].
    EXPECT_GT(TimedRequest(service), 0) << "a new connection pushes out an idle one";
    EXPECT_TRUE(IsClosedWithin(idle[2], 500ms));
    for (int fd : idle) {
        ::close(fd);
    }
}

TEST(ServiceConnections, AHeaderFloodIsRefusedEarlyAndLeavesNoMemoryBehind) {
    TestService service;
    ASSERT_GT(TimedRequest(service), 0);
    // Measured after a first request, so that what the service sets up once is already in the
    // baseline.
    const long before = ResidentKiB();
    constexpr std::size_t Flood = 60u << 20;
    std::size_t sent = 0;
    {
        TlsConnection tls(service);
        ASSERT_TRUE(tls.IsOpen());
        tls.Write("GET /site/login-help HTTP/1.1\r\nHost: localhost\r\n");
        // Each line is 1,012 bytes: 10 for the name, 1,000 of filler and 2 for the line end. The
        // blank line that would end the headers is never sent.
        const std::string line = "X-Filler: " + std::string(1000, 'x') + "\r\n";
        while (sent < Flood && tls.Write(line)) {
            sent += line.size();
        }
    }
    std::this_thread::sleep_for(100ms);
    const long after = ResidentKiB();
    std::printf("[ figures  ] header flood: refused after %zu KiB of %zu KiB sent; resident memory %ld KiB "
                "before, %ld KiB after\n",
                sent / 1024, Flood / 1024, before, after);
    // The count includes bytes still waiting in socket buffers, so it runs ahead of what the
    // service has read. An eighth of 60 MiB, 7.5 MiB, leaves room for that.
    EXPECT_LT(sent, Flood / 8) << "the service stops reading early";
    EXPECT_LT(after - before, 16 * 1024);
    EXPECT_GT(TimedRequest(service), 0);

    // Many short headers get an answer that says so.
    auto client = service.Client();
    httplib::Headers headers;
    // These 120 headers come to about 2 KB, so it is their number and not their length that is put
    // to the test.
    for (int i = 0; i < 120; ++i) {
        headers.emplace("X-Header-" + std::to_string(i), "1");
    }
    auto result = client->Get("/site/login-help", headers);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 431);
}

} // namespace
} // namespace Zorva::Testing
