#pragma once

#include "platform/services/IHttpService.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Zorva {

// HTTP client over a libcurl multi handle. Poll performs without waiting; name lookups run on curl's
// resolver threads. TLS peers are always verified. Destroying the service ends every running transfer
// as a network error; handles held by callers stay valid.
//
// Clients made to share with another one run their transfers in its multi handle: one pool of
// connections (a request to a host another client just reached reuses that connection), one TLS
// session cache, one DNS cache, and each CA bundle file read once. Each keeps its own settings. The
// Poll of any of them finishes the transfers of all that ended; callers poll them in the same frame.
class CurlHttpService final : public IHttpService {
public:
    struct Settings {
        // CA bundle that replaces the system one (e.g. the local service's own CA); empty: system bundle.
        std::string CaBundlePath;
        // Name lookup, TCP connect and TLS handshake together.
        std::chrono::milliseconds ConnectTimeout{10'000};
        // A transfer slower than StallSpeedBytesPerSecond for this long fails (curl counts whole seconds).
        std::chrono::seconds StallTimeout{30};
        long StallSpeedBytesPerSecond = 1;
        // Hard cap on the whole transfer.
        std::chrono::milliseconds TotalTimeout{120'000};
        // Redirects followed, to https only; 0 follows none.
        long MaxRedirects = 5;
        // Larger answers fail instead of filling memory.
        std::uint64_t MaxBodyBytes = 64ull * 1024 * 1024;
        // Plain http is refused unless allowed.
        bool AllowPlainHttp = false;
        std::string UserAgent = "Zorva";
    };

    CurlHttpService();
    explicit CurlHttpService(Settings settings);
    // A client with its own settings that shares sharing's connections, TLS sessions and CA bundles.
    CurlHttpService(Settings settings, const CurlHttpService& sharing);
    ~CurlHttpService() override;

    CurlHttpService(const CurlHttpService&) = delete;
    CurlHttpService& operator=(const CurlHttpService&) = delete;

    std::shared_ptr<HttpTransfer> Send(HttpRequest request) override;
    void Poll() override;

    // Applies to requests sent afterwards.
    void SetSettings(Settings settings);
    const Settings& GetSettings() const;
    std::size_t ActiveTransferCount() const;

    // Whether a transfer of this client or of one it shares with is running, or ended and not yet
    // collected by a Poll.
    bool HasTransfers() const;
    // Waits on the transfers' sockets until one of them ends, Wake is called, the time-out passes or
    // interrupted (checked whenever the wait is cut short, e.g. by a signal) says so. Data that arrives
    // meanwhile is taken in without returning. A transfer that ended is finished by the next Poll.
    void Wait(std::chrono::milliseconds timeout, const std::function<bool()>& interrupted = {});
    // Ends a Wait at once, or the next one when none runs. Safe from any thread.
    void Wake();
    // New connections made by the transfers that ended, in every client sharing them (a reused
    // connection costs none).
    std::uint64_t ConnectionsMade() const;
    // Transfers that ended on the network (answered or failed there), in every client sharing them.
    std::uint64_t TransfersEnded() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Zorva
