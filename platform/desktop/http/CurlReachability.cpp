/*
 * Reachability is worked out by a cycle that Poll drives. A test either settles at once, when a
 * kind is forced or no target URL is set, or sends a HEAD request whose end a later Poll collects.
 * Both ways leave a result in Pending, and Poll hands it to the listeners and sets the time of the
 * next test. Measured and forced values are kept apart, so that lifting a forced kind brings back
 * the last real measurement. Results wait for a Poll, so no listener runs inside Refresh or Force.
 */
#include "platform/desktop/http/CurlReachability.h"

#include "platform/base/TextCase.h"
#include "platform/desktop/http/CurlHttpService.h"

#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Zorva {

namespace {

constexpr unsigned long RouteFlagUp = 0x1;

struct TestResult {
    bool Available = false;
    ReachabilityKind Kind = ReachabilityKind::NotReachable;
    bool Measured = false; // false: the forced values
};

// The probe's client gets tighter limits than a normal one: the whole request must fit in
// TestTimeout, and no redirect is followed, since the test asks about the target host and not
// about where it points.
CurlHttpService::Settings ProbeSettings(const CurlReachability::Settings& settings) {
    CurlHttpService::Settings probe;
    probe.CaBundlePath = settings.CaBundlePath;
    probe.AllowPlainHttp = settings.AllowPlainHttp;
    probe.ConnectTimeout = settings.ConnectTimeout;
    probe.TotalTimeout = settings.TestTimeout;
    probe.StallTimeout = std::chrono::seconds(0);
    probe.MaxRedirects = 0;
    probe.MaxBodyBytes = 64 * 1024;
    return probe;
}

} // namespace

// At most one of Probe and Pending is set between calls: a probe is dropped before its result is
// stored, and no test starts while either exists.
struct CurlReachability::Impl {
    using Clock = std::chrono::steady_clock;

    CurlReachability& Owner;
    Settings Config;
    std::unique_ptr<CurlHttpService> Http;
    std::shared_ptr<HttpTransfer> Probe;
    std::optional<TestResult> Pending;
    bool RefreshRequested = false;
    std::optional<Clock::time_point> NextTestAt; // nullopt: at the next poll
    bool MeasuredAvailable = false;
    ReachabilityKind MeasuredKind = ReachabilityKind::NotReachable;
    std::optional<ReachabilityKind> Forced;
    // What the listeners were last told, forced or measured. Changes are judged against this pair,
    // so a first result of NotReachable raises only the check-complete event.
    bool ReportedAvailable = false;
    ReachabilityKind ReportedKind = ReachabilityKind::NotReachable;

    // Config must stay declared before Http: members are initialised in declaration order, and
    // ProbeSettings reads the Config already moved into place.
    Impl(CurlReachability& owner, Settings settings, const CurlHttpService* sharing)
        : Owner(owner), Config(std::move(settings)),
          Http(sharing ? std::make_unique<CurlHttpService>(ProbeSettings(Config), *sharing)
                       : std::make_unique<CurlHttpService>(ProbeSettings(Config))) {}

    Clock::time_point Now() const { return Config.Clock ? Config.Clock() : Clock::now(); }

    bool IsBusy() const { return Probe != nullptr || Pending.has_value(); }

    // Gives nullopt both when the table can't be opened and when it holds no default route;
    // callers treat the two alike.
    std::optional<std::string> ReadDefaultRouteInterface() const {
        std::ifstream file(Config.RouteTablePath);
        if (!file) {
            return std::nullopt;
        }
        std::ostringstream text;
        text << file.rdbuf();
        return DefaultRouteInterface(text.str());
    }

    // Callers make sure no test is running. The first two branches fill Pending at once, yet the
    // result is still reported by a Poll, as with a real request.
    void StartTest() {
        if (Forced) {
            // Measured is false here, so Report announces the forced kind without overwriting the
            // last measurement.
            Pending = TestResult{*Forced != ReachabilityKind::NotReachable, *Forced, false};
            return;
        }
        if (Config.TargetUrl.empty()) {
            std::optional<std::string> route = ReadDefaultRouteInterface();
            Pending = route ? TestResult{true, KindOfInterface(*route), true}
                            : TestResult{false, ReachabilityKind::NotReachable, true};
            return;
        }
        HttpRequest request;
        request.Method = HttpMethod::Head;
        request.Url = Config.TargetUrl;
        Probe = Http->Send(std::move(request));
    }

    void CollectProbe() {
        if (Probe == nullptr || !Probe->IsDone()) {
            return;
        }
        // Any answer, even an HTTP error, came from the host.
        bool reached = !Probe->IsNetworkError();
        Probe.reset();
        if (!reached) {
            Pending = TestResult{false, ReachabilityKind::NotReachable, true};
            return;
        }
        std::optional<std::string> route = ReadDefaultRouteInterface();
        // The host answered, so a missing or unreadable route changes only the kind, which falls
        // back to the local network, and not the availability.
        Pending = TestResult{true, route ? KindOfInterface(*route) : ReachabilityKind::ViaLocalNetwork, true};
    }

    void Report(const TestResult& result) {
        if (result.Measured) {
            MeasuredAvailable = result.Available;
            MeasuredKind = result.Kind;
        }
        bool availabilityChanged = result.Available != ReportedAvailable;
        bool kindChanged = result.Kind != ReportedKind;
        // Both reported values are stored before the first event, so a listener that causes
        // another report can't be compared with stale ones. A move from ViaLocalNetwork to
        // ViaCarrier raises the kind event but not the availability event.
        ReportedAvailable = result.Available;
        ReportedKind = result.Kind;
        if (availabilityChanged) {
            Owner.OnOnlineStatusChanged.Raise(result.Available);
        }
        if (kindChanged) {
            Owner.OnReachabilityChanged.Raise(result.Kind);
        }
        Owner.OnOnlineCheckComplete.Raise(result.Available, result.Kind);
    }

    void Poll() {
        Http->Poll(); // also reaps a probe dropped by Force
        CollectProbe();
        Clock::time_point now = Now();
        if (Pending) {
            // Copied out because a listener may start a new test that refills Pending while Report
            // still reads this result.
            TestResult result = *Pending;
            Pending.reset();
            // The interval counts from the report, not from the start of the test: with 10 s, a
            // result reported at 100 s lets the next test start at the first Poll from 110 s on.
            NextTestAt = now + Config.Interval;
            // A Refresh that came during the test is honoured by clearing the time, so the next
            // Poll starts a new test. Several such calls lead to one extra test.
            if (RefreshRequested) {
                RefreshRequested = false;
                NextTestAt.reset();
            }
            // Listeners may call Refresh or Force; the state above is settled first.
            Report(result);
            return;
        }
        if (!IsBusy() && (!NextTestAt || now >= *NextTestAt)) {
            StartTest();
        }
    }
};

CurlReachability::CurlReachability() : CurlReachability(Settings{}) {}

CurlReachability::CurlReachability(Settings settings)
    : _impl(std::make_unique<Impl>(*this, std::move(settings), nullptr)) {}

CurlReachability::CurlReachability(Settings settings, const CurlHttpService& sharing)
    : _impl(std::make_unique<Impl>(*this, std::move(settings), &sharing)) {}

CurlReachability::~CurlReachability() = default;

bool CurlReachability::IsAvailable() const {
    if (_impl->Forced) {
        return *_impl->Forced != ReachabilityKind::NotReachable;
    }
    return _impl->MeasuredAvailable;
}

ReachabilityKind CurlReachability::Kind() const {
    return _impl->Forced ? *_impl->Forced : _impl->MeasuredKind;
}

void CurlReachability::Refresh() {
    if (_impl->IsBusy()) {
        _impl->RefreshRequested = true;
        return;
    }
    _impl->StartTest();
}

void CurlReachability::Poll() {
    _impl->Poll();
}

// Drops the running test and any unreported result, as they belong to the former mode, then starts
// a new one. With nullopt this measures again, and until that ends the getters return the last
// measured values.
void CurlReachability::Force(std::optional<ReachabilityKind> kind) {
    Impl& impl = *_impl;
    impl.Forced = kind;
    if (impl.Probe != nullptr) {
        impl.Probe->Abort();
        impl.Probe.reset();
    }
    impl.Pending.reset();
    impl.RefreshRequested = false;
    impl.StartTest();
}

std::optional<ReachabilityKind> CurlReachability::ForcedKind() const {
    return _impl->Forced;
}

bool CurlReachability::IsTestRunning() const {
    return _impl->IsBusy();
}

std::optional<std::chrono::steady_clock::time_point> CurlReachability::NextWorkAt() const {
    const Impl& impl = *_impl;
    // A finished probe counts as due work, because Poll collects and reports it in the same call.
    if (impl.Pending || (impl.Probe && impl.Probe->IsDone()))
        return impl.Now();
    if (impl.Probe)
        return std::nullopt;
    return impl.NextTestAt ? *impl.NextTestAt : impl.Now();
}

std::optional<std::string> CurlReachability::DefaultRouteInterface(std::string_view routeTable) {
    std::istringstream lines{std::string(routeTable)};
    std::string line;
    std::optional<std::string> best;
    unsigned long bestMetric = std::numeric_limits<unsigned long>::max();
    bool header = true;
    while (std::getline(lines, line)) {
        if (header) {
            header = false; // "Iface Destination Gateway Flags RefCnt Use Metric Mask ..."
            continue;
        }
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags, refCount, use, metric, mask;
        // A row with fewer than eight columns is skipped, blank lines included.
        if (!(fields >> iface >> destination >> gateway >> flags >> refCount >> use >> metric >> mask)) {
            continue;
        }
        try {
            // A default route has both destination and mask zero. The mask matters: a route for
            // half the address space also has destination 00000000, but its mask is not zero.
            // These columns are hexadecimal, while the metric below is decimal.
            if (std::stoul(destination, nullptr, 16) != 0 || std::stoul(mask, nullptr, 16) != 0 ||
                (std::stoul(flags, nullptr, 16) & RouteFlagUp) == 0) {
                continue;
            }
            unsigned long value = std::stoul(metric);
            // With eth0 at metric 100 and wlan0 at 600, eth0 wins; on a tie the earlier row stays.
            // Testing best first lets even the largest possible metric be taken when it is the
            // only one.
            if (!best || value < bestMetric) {
                best = iface;
                bestMetric = value;
            }
        } catch (const std::exception&) {
            // std::stoul throws on text that is no number or is out of range. That drops this row
            // alone, and best is unchanged because it is set after the last conversion.
            continue;
        }
    }
    return best;
}

ReachabilityKind CurlReachability::KindOfInterface(std::string_view name) {
    const std::string lower = ToLowerInvariant(name);
    // wwan*, wwp* (modems), rmnet* (Qualcomm), ccmni* (MediaTek), ppp* (dial-up), usb* (tethered phone).
    for (std::string_view prefix : {"ww", "rmnet", "ccmni", "ppp", "usb"}) {
        if (lower.starts_with(prefix)) {
            return ReachabilityKind::ViaCarrier;
        }
    }
    // eth*, en*, wl*, and anything unknown.
    return ReachabilityKind::ViaLocalNetwork;
}

} // namespace Zorva
