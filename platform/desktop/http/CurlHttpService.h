#pragma once

#include "platform/services/IHttpService.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace Zorva {

// HTTP client over a libcurl multi handle. Poll performs without waiting; name lookups run on curl's
// resolver threads. TLS peers are always verified. Destroying the service ends every running transfer
// as a network error; handles held by callers stay valid.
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
    ~CurlHttpService() override;

    CurlHttpService(const CurlHttpService&) = delete;
    CurlHttpService& operator=(const CurlHttpService&) = delete;

    std::shared_ptr<HttpTransfer> Send(HttpRequest request) override;
    void Poll() override;

    // Applies to requests sent afterwards.
    void SetSettings(Settings settings);
    const Settings& GetSettings() const;
    std::size_t ActiveTransferCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Zorva
