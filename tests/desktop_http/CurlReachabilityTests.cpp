/*
 * Drives a CurlReachability over real loopback sockets while the tests hold its two other inputs:
 * the clock, which is a fixture member, and the route table, which is a file they rewrite. Polling
 * carries a reachability test forward, its events land in Heard, and the server's count of HEAD
 * requests shows whether the network was used. Most checks therefore compare three things: the
 * current state, the events heard so far and the number of probes. The route tests at the end need
 * none of this and feed text straight to static functions.
 */
#include "platform/desktop/http/CurlHttpService.h"
#include "platform/desktop/http/CurlReachability.h"
#include "tests/desktop_http/PollUntil.h"
#include "tests/desktop_http/TestCertificates.h"
#include "tests/desktop_http/TestHttpsServer.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace Zorva::Testing {
namespace {

using namespace std::chrono_literals;
using Kind = ReachabilityKind;

constexpr const char* RouteHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Builds one line in the column order of RouteHeader. Destination and mask are both zero, which
// makes it a default route, so the tests need to vary just the interface and the metric.
std::string DefaultRouteVia(const std::string& iface, int metric = 100) {
    return iface + "\t00000000\t0101A8C0\t0003\t0\t0\t" + std::to_string(metric) + "\t00000000\t0\t0\t0\n";
}

// What the listeners heard, in order.
struct Heard {
    // Gets an entry for every finished test, even when the answer is the same as before. The two
    // lists below grow on changes alone, so comparing them shows whether a repeated answer stayed
    // quiet.
    std::vector<std::pair<bool, Kind>> Completed;
    std::vector<bool> OnlineChanges;
    std::vector<Kind> KindChanges;

    // The handlers keep a pointer to this object, so it must stay where it is for as long as
    // events can be raised. Assigning {} to it empties the lists without moving it.
    void Listen(IReachability& reachability) {
        reachability.OnOnlineCheckComplete.Subscribe(
            [this](bool online, Kind kind) { Completed.emplace_back(online, kind); });
        reachability.OnOnlineStatusChanged.Subscribe(
            [this](bool online) { OnlineChanges.push_back(online); });
        reachability.OnReachabilityChanged.Subscribe([this](Kind kind) { KindChanges.push_back(kind); });
    }
};

class CurlReachabilityTest : public ::testing::Test {
protected:
    // Making the certificates starts several openssl processes, so one set serves the whole suite.
    // The server is made anew for each test, which lets every test count its probes from zero.
    static void SetUpTestSuite() { _certificates = std::make_unique<TestCertificates>(); }
    static void TearDownTestSuite() { _certificates.reset(); }

    void SetUp() override {
        // Checked first because the server loads its certificate and key from that folder.
        ASSERT_TRUE(_certificates->IsValid()) << "openssl could not make the test certificates";
        _server = std::make_unique<TestHttpsServer>(*_certificates);
        ASSERT_TRUE(_server->IsRunning());
        // The route file lies in the folder shared by the suite, so a table written by an earlier
        // test would still be there. Writing it here gives each test a wired default route to
        // start from.
        WriteRoutes(std::string(RouteHeader) + DefaultRouteVia("eth0"));
    }

    // The temporary stream truncates the old table and closes at the end of the statement, so the
    // new one is complete on disk before the next poll.
    void WriteRoutes(const std::string& table) { std::ofstream(RoutePath()) << table; }
    std::string RoutePath() const { return (_certificates->Folder() / "route").string(); }

    // The clock only moves when a test moves it.
    std::unique_ptr<CurlReachability> Make(std::string url) {
        CurlReachability::Settings settings;
        settings.TargetUrl = std::move(url);
        settings.CaBundlePath = _certificates->CaPath().string();
        settings.ConnectTimeout = 2s;
        settings.TestTimeout = 3s;
        settings.RouteTablePath = RoutePath();
        // Reads the member at each call, so adding to _now in a test is seen by an object that
        // already exists.
        settings.Clock = [this] { return _now; };
        auto reachability = std::make_unique<CurlReachability>(std::move(settings));
        // Subscribed before the caller can poll, so the first result cannot be missed.
        _heard.Listen(*reachability);
        return reachability;
    }

    // The count is the total since the listeners were last emptied, not a number of further tests:
    // after one result, waiting for the next means passing 2. The time limit inside PollUntil runs
    // on the real clock, not on _now.
    bool PollUntilCompleted(CurlReachability& reachability, std::size_t count) {
        return PollUntil([&] { reachability.Poll(); }, [&] { return _heard.Completed.size() >= count; });
    }

    // A few frames with the clock held.
    void PollFrames(CurlReachability& reachability, int frames = 20) {
        // Gives a test that should not start the time to start and be noticed. Twenty frames take
        // at least 20 ms of real time while the measured interval stands still.
        for (int i = 0; i < frames; ++i) {
            reachability.Poll();
            std::this_thread::sleep_for(1ms);
        }
    }

    std::string LiveUrl() const { return _server->Url("/hello"); }
    // Counts HEAD alone, the method the reachability test uses, so a GET for the same path does
    // not disturb the number.
    std::size_t Probes() const { return _server->CountReceived("HEAD", "/hello"); }

    static inline std::unique_ptr<TestCertificates> _certificates;
    std::unique_ptr<TestHttpsServer> _server;
    std::chrono::steady_clock::time_point _now = std::chrono::steady_clock::now();
    Heard _heard;
};

TEST_F(CurlReachabilityTest, ALiveHostIsReachableByTheKindOfTheDefaultRoute) {
    struct Case {
        const char* Name;
        std::string Routes;
        Kind Expected;
    };
    // The last case shows which source wins: the host answered, so the result is reachable
    // although the table has no default route, and the kind falls back to the local network.
    const Case cases[] = {
        {"wired", std::string(RouteHeader) + DefaultRouteVia("eth0"), Kind::ViaLocalNetwork},
        {"mobile data", std::string(RouteHeader) + DefaultRouteVia("wwan0"), Kind::ViaCarrier},
        {"no default route", std::string(RouteHeader), Kind::ViaLocalNetwork},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        _heard = {};
        WriteRoutes(c.Routes);
        auto reachability = Make(LiveUrl());
        // Before the first poll the state is unreachable. That is why the first good answer counts
        // as a change and both change lists get one entry below.
        EXPECT_FALSE(reachability->IsAvailable());
        EXPECT_EQ(reachability->Kind(), Kind::NotReachable);

        ASSERT_TRUE(PollUntilCompleted(*reachability, 1));
        EXPECT_TRUE(reachability->IsAvailable());
        EXPECT_EQ(reachability->Kind(), c.Expected);
        EXPECT_EQ(_heard.Completed, (std::vector<std::pair<bool, Kind>>{{true, c.Expected}}));
        EXPECT_EQ(_heard.OnlineChanges, std::vector<bool>{true});
        EXPECT_EQ(_heard.KindChanges, std::vector<Kind>{c.Expected});
    }
    // The server outlives the loop, so this is the sum of one probe for each of the three cases.
    EXPECT_EQ(Probes(), 3u);
}

TEST_F(CurlReachabilityTest, ADeadHostIsNotReachableAndChangesNothing) {
    // A port without a listener refuses the connection at once, so the failure does not have to
    // wait for the two second connect timeout.
    auto reachability = Make("https://127.0.0.1:" + std::to_string(TestHttpsServer::RefusedPort()) + "/");
    ASSERT_TRUE(PollUntilCompleted(*reachability, 1));
    EXPECT_FALSE(reachability->IsAvailable());
    EXPECT_EQ(reachability->Kind(), Kind::NotReachable);
    EXPECT_EQ(_heard.Completed, (std::vector<std::pair<bool, Kind>>{{false, Kind::NotReachable}}));
    // The failed test is reported as completed, but it confirms the state the object started with,
    // so neither change event may fire.
    EXPECT_TRUE(_heard.OnlineChanges.empty());
    EXPECT_TRUE(_heard.KindChanges.empty());
}

TEST_F(CurlReachabilityTest, AHostWithAnUntrustedCertificateIsNotReachable) {
    // Built by hand because Make() would add the test CA. The host and the route are the same as
    // in the passing tests, so the unknown issuer is what makes this one fail.
    CurlReachability::Settings settings;
    settings.TargetUrl = LiveUrl();
    settings.RouteTablePath = RoutePath();
    CurlReachability reachability(settings); // system CAs only, like a captive portal's forged answer
    _heard.Listen(reachability);
    ASSERT_TRUE(PollUntilCompleted(reachability, 1));
    EXPECT_FALSE(reachability.IsAvailable());
}

TEST_F(CurlReachabilityTest, TestsRepeatAfterTheIntervalAndAtOnceOnRefresh) {
    auto reachability = Make(LiveUrl());
    ASSERT_TRUE(PollUntilCompleted(*reachability, 1));

    PollFrames(*reachability);
    // The tests are ten seconds apart. At 9.9 s nothing may start; the further 100 ms below reach
    // exactly 10 s, and the second test must then run.
    _now += 9900ms;
    PollFrames(*reachability);
    EXPECT_EQ(_heard.Completed.size(), 1u);
    EXPECT_EQ(Probes(), 1u);

    _now += 100ms;
    ASSERT_TRUE(PollUntilCompleted(*reachability, 2));
    EXPECT_EQ(Probes(), 2u);

    reachability->Refresh();
    // Checked without a poll in between: Refresh() itself starts the test instead of leaving it
    // for the next frame.
    EXPECT_TRUE(reachability->IsTestRunning());
    ASSERT_TRUE(PollUntilCompleted(*reachability, 3));
    EXPECT_EQ(Probes(), 3u);

    // Refreshes while a test runs add one test after it, not one each.
    reachability->Refresh();
    reachability->Refresh();
    reachability->Refresh();
    // Three tests were complete before these calls. The first refresh starts the fourth, and the
    // other two merge into a fifth. The idle frames that follow would reveal a sixth.
    ASSERT_TRUE(PollUntilCompleted(*reachability, 5));
    PollFrames(*reachability);
    EXPECT_EQ(_heard.Completed.size(), 5u);
    EXPECT_EQ(Probes(), 5u);

    // Same answer every time: the change events were raised once.
    EXPECT_EQ(_heard.OnlineChanges, std::vector<bool>{true});
    EXPECT_EQ(_heard.KindChanges, std::vector<Kind>{Kind::ViaLocalNetwork});
}

TEST_F(CurlReachabilityTest, AForcedKindOverridesTheMeasurementUntilCleared) {
    auto reachability = Make(LiveUrl());
    ASSERT_TRUE(PollUntilCompleted(*reachability, 1));
    ASSERT_EQ(reachability->Kind(), Kind::ViaLocalNetwork);

    reachability->Force(Kind::NotReachable);
    // The forced answer holds at once, before any poll. The completed event comes with the polls
    // that follow, without a call to Refresh().
    EXPECT_FALSE(reachability->IsAvailable());
    EXPECT_EQ(reachability->Kind(), Kind::NotReachable);
    ASSERT_TRUE(PollUntilCompleted(*reachability, 2));
    EXPECT_EQ(_heard.Completed.back(), std::make_pair(false, Kind::NotReachable));

    reachability->Force(Kind::ViaCarrier);
    ASSERT_TRUE(PollUntilCompleted(*reachability, 3));
    EXPECT_TRUE(reachability->IsAvailable());
    EXPECT_EQ(_heard.Completed.back(), std::make_pair(true, Kind::ViaCarrier));

    // Refreshes and periodic tests keep reporting the forced kind without touching the network.
    reachability->Refresh();
    ASSERT_TRUE(PollUntilCompleted(*reachability, 4));
    // Moves the clock by a whole interval, so a periodic test falls due while the kind is still
    // forced.
    _now += 10s;
    ASSERT_TRUE(PollUntilCompleted(*reachability, 5));
    EXPECT_EQ(_heard.Completed.back(), std::make_pair(true, Kind::ViaCarrier));
    // Five results have been reported by now, but the single probe dates from before the first
    // Force().
    EXPECT_EQ(Probes(), 1u);

    // Clearing the forced kind starts a real measurement by itself: the probe count rises to two
    // and the kind comes from the eth0 route again.
    reachability->Force(std::nullopt);
    EXPECT_EQ(reachability->ForcedKind(), std::nullopt);
    ASSERT_TRUE(PollUntilCompleted(*reachability, 6));
    EXPECT_EQ(Probes(), 2u);
    EXPECT_EQ(_heard.Completed.back(), std::make_pair(true, Kind::ViaLocalNetwork));

    // Going from the carrier to the local network changes the kind but not the online state, so
    // six results give three online changes and four kind changes.
    EXPECT_EQ(_heard.OnlineChanges, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(_heard.KindChanges, (std::vector<Kind>{Kind::ViaLocalNetwork, Kind::NotReachable,
                                                     Kind::ViaCarrier, Kind::ViaLocalNetwork}));
}

TEST_F(CurlReachabilityTest, ForcingDuringATestDropsThatTestsResult) {
    // That port accepts the connection and then says nothing, so the test stays in its TLS
    // handshake and is certain to be still running when the kind is forced.
    auto reachability = Make(_server->SilentUrl());
    reachability->Refresh();
    PollFrames(*reachability, 5);
    ASSERT_TRUE(reachability->IsTestRunning());
    reachability->Force(Kind::ViaLocalNetwork);
    ASSERT_TRUE(PollUntilCompleted(*reachability, 1));
    // Further frames after the forced result, so that a result from the abandoned test would show
    // up as a second entry.
    PollFrames(*reachability);
    EXPECT_EQ(_heard.Completed, (std::vector<std::pair<bool, Kind>>{{true, Kind::ViaLocalNetwork}}));
}

TEST_F(CurlReachabilityTest, WithoutATargetADefaultRouteCountsAsReachable) {
    WriteRoutes(std::string(RouteHeader) + DefaultRouteVia("rmnet_data0"));
    // With an empty target there is no host to ask and the route table alone decides. The missing
    // default route therefore means unreachable here, while a live host outweighs it in the first
    // test.
    auto reachability = Make("");
    ASSERT_TRUE(PollUntilCompleted(*reachability, 1));
    EXPECT_EQ(_heard.Completed.back(), std::make_pair(true, Kind::ViaCarrier));

    WriteRoutes(RouteHeader);
    // The clock stands still, so a refresh is needed to have the rewritten table read.
    reachability->Refresh();
    ASSERT_TRUE(PollUntilCompleted(*reachability, 2));
    EXPECT_EQ(_heard.Completed.back(), std::make_pair(false, Kind::NotReachable));
    EXPECT_EQ(Probes(), 0u);
}

TEST_F(CurlReachabilityTest, TheAppsFirstRequestReusesTheTestsConnection) {
    CurlHttpService::Settings appSettings;
    appSettings.CaBundlePath = _certificates->CaPath().string();
    // Declared before the reachability object that works through it, so it is destroyed after it.
    CurlHttpService app(appSettings);
    CurlReachability::Settings settings;
    settings.TargetUrl = LiveUrl();
    settings.CaBundlePath = _certificates->CaPath().string();
    settings.RouteTablePath = RoutePath();
    settings.Clock = [this] { return _now; };
    CurlReachability reachability(settings, app);
    _heard.Listen(reachability);

    EXPECT_EQ(reachability.NextWorkAt(), _now); // the first test starts at the first poll
    reachability.Poll();
    EXPECT_TRUE(reachability.IsTestRunning());
    EXPECT_EQ(reachability.NextWorkAt(), std::nullopt); // its request's end is the client's to tell
    EXPECT_TRUE(app.HasTransfers());
    ASSERT_TRUE(PollUntilCompleted(reachability, 1));
    // The clock has not moved since the start, so the next test is due exactly one interval from
    // now.
    EXPECT_EQ(reachability.NextWorkAt(), _now + settings.Interval);

    // Must follow soon after the test, because the server drops an idle connection after one
    // second and a second handshake would then be needed.
    HttpRequest request;
    request.Url = _server->Url("/hello");
    auto answer = app.Send(request);
    ASSERT_TRUE(PollUntil([&] { app.Poll(); }, [&] { return answer->IsDone(); }));
    EXPECT_EQ(answer->Body(), "hello") << answer->Error();
    EXPECT_EQ(app.ConnectionsMade(), 1u); // one handshake for both
}

TEST(CurlReachabilityRoutes, TheDefaultRouteWithTheLowestMetricWins) {
    struct Case {
        const char* Name;
        std::string Table;
        std::optional<std::string> Expected;
    };
    const std::string localNet = "wlan0\t0000A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n";
    // Has the best metric of all, 1, but flags 0002 instead of 0003. It must lose to the eth0
    // route with metric 100.
    const std::string downDefault = "eth1\t00000000\t0101A8C0\t0002\t0\t0\t1\t00000000\t0\t0\t0\n";
    // In the metric case wlan0 with 600 comes first and wwan0 with 100 still wins, so the order of
    // lines does not decide. The garbage line must be skipped without ending the search, since the
    // valid route stands after it.
    const Case cases[] = {
        {"empty", "", std::nullopt},
        {"header only", RouteHeader, std::nullopt},
        {"no default", std::string(RouteHeader) + localNet, std::nullopt},
        {"one default", std::string(RouteHeader) + localNet + DefaultRouteVia("wlan0", 600), "wlan0"},
        {"lowest metric",
         std::string(RouteHeader) + DefaultRouteVia("wlan0", 600) + DefaultRouteVia("wwan0", 100), "wwan0"},
        {"route down", std::string(RouteHeader) + downDefault + DefaultRouteVia("eth0", 100), "eth0"},
        {"garbage line", std::string(RouteHeader) + "eth9 zz\n" + DefaultRouteVia("enp3s0"), "enp3s0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(CurlReachability::DefaultRouteInterface(c.Table), c.Expected);
    }
}

TEST(CurlReachabilityRoutes, MobileDataInterfacesAreTheCarrier) {
    // The last name is in capitals, so the comparison has to ignore case.
    for (const char* name : {"wwan0", "wwp0s20f0u6", "rmnet_data0", "ccmni1", "ppp0", "usb0", "RMNET0"}) {
        EXPECT_EQ(CurlReachability::KindOfInterface(name), Kind::ViaCarrier) << name;
    }
    // The empty name belongs here too: without a known interface the kind is the local network,
    // which is what a live host without a default route relies on.
    for (const char* name : {"eth0", "enp3s0", "eno1", "wlan0", "wlp2s0", "tun0", "br0", ""}) {
        EXPECT_EQ(CurlReachability::KindOfInterface(name), Kind::ViaLocalNetwork) << name;
    }
}

} // namespace
} // namespace Zorva::Testing
