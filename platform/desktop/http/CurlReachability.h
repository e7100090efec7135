#pragma once

#include "platform/services/IReachability.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Zorva {

class CurlHttpService;

// Tests reachability with a HEAD request to the target URL: any HTTP answer means reachable, a transport
// failure (no route, refused, TLS, time-out) means not. The kind comes from the interface that carries
// the default route. Tests run through curl without blocking a frame; results are handed over in Poll.
class CurlReachability final : public IReachability {
public:
    struct Settings {
        // The host the app really needs (the service); no secrets in it. Empty: a default route counts as
        // reachable.
        std::string TargetUrl;
        std::string CaBundlePath;
        bool AllowPlainHttp = false;
        // Time between the end of one test and the start of the next.
        std::chrono::milliseconds Interval{10'000};
        std::chrono::milliseconds ConnectTimeout{5'000};
        std::chrono::milliseconds TestTimeout{8'000};
        std::string RouteTablePath = "/proc/net/route";
        // Empty: the steady clock.
        std::function<std::chrono::steady_clock::time_point()> Clock;
    };

    CurlReachability();
    explicit CurlReachability(Settings settings);
    // Tests through the connections, TLS sessions and CA bundles of the app's client, so that the app's
    // first request to the tested host reuses the connection the test made.
    CurlReachability(Settings settings, const CurlHttpService& sharing);
    ~CurlReachability() override;

    CurlReachability(const CurlReachability&) = delete;
    CurlReachability& operator=(const CurlReachability&) = delete;

    bool IsAvailable() const override;
    ReachabilityKind Kind() const override;
    void Refresh() override;
    void Poll() override;
    void Force(std::optional<ReachabilityKind> kind) override;

    std::optional<ReachabilityKind> ForcedKind() const;
    bool IsTestRunning() const;
    // When Poll next has work of its own: now for a result to report or a test to start, else the
    // start of the next test; nullopt while a test's request runs (its end is the HTTP client's).
    std::optional<std::chrono::steady_clock::time_point> NextWorkAt() const;

    // Interface of the default route (lowest metric) in a /proc/net/route table; nullopt when none.
    static std::optional<std::string> DefaultRouteInterface(std::string_view routeTable);
    // Mobile data interfaces are the carrier; everything else (wired, Wi-Fi, unknown) the local network.
    static ReachabilityKind KindOfInterface(std::string_view name);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Zorva
