/*
 * Drives the application manager's service calls over real HTTPS to a local test server and checks
 * the request that arrives, the record the caller gets and what the log shows of both. The fixture
 * sets up server, world and manager afresh for a test. Calls run as routines on a plain component
 * and advance as frames are stepped, so the helpers keep stepping until a handler has set a flag.
 * Progress reports gather in a list filled by a subscription, and a log capture must exist before
 * the call it is to watch.
 */
#include "CoreWorld.h"
#include "core/ApplicationManagerScript.h"
#include "core/LogRedaction.h"
#include "core/NetworkManagerScript.h"
#include "core/ServiceKeyCipher.h"
#include "core/UrlEncoding.h"
#include "entities/account/AccountValidationOptionsResponseEntity.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"
#include "platform/json/JsonFields.h"
#include "platform/json/ParameterDictionary.h"
#include "tests/desktop_http/TestHttpsServer.h"
#include "tests/support/TestManager.h"

#include <gtest/gtest.h>

using namespace Zorva;
using Zorva::Testing::CoreWorld;
using Zorva::Testing::TestCertificates;
using Zorva::Testing::TestHttpsServer;

namespace {

// The field names match the parameters that Call sends, so the body returned by /echo decodes
// straight into this record.
struct Echo {
    std::string Email;
    int AppClientId = 0;
    static constexpr auto JsonFields() {
        return std::tuple{Field("Email", &Echo::Email), Field("AppClientId", &Echo::AppClientId)};
    }
};

struct Caller : Component {};

// Keys as the settings deliver them, scrambled with the build's shift.
constexpr int Shift = 3;
// The + and / change under percent-encoding, so a key put into the query unencoded would not match
// the expected target.
const std::string ServiceKey = "QuietMuseumKey+42/";
const std::string FallbackKey = "SpareGalleryKey7=";

// Runs the decoder with the complementary shift, 26 - 3 = 23. The app's own decoding by 3 then
// completes a full turn of 26 letters and gives the plain key back.
std::string Scramble(const std::string& key) {
    return DecodeAzureServiceKey(key, 26 - Shift);
}
// Has to stay below FallbackKey: globals of one source file are initialised in the order they are
// declared, and this one reads the other.
const std::string FallbackEncoded = Scramble(FallbackKey);

// Debug lines written while it exists.
struct DebugLogGuard {
    DebugLogGuard() { Log::SetMinimumLevel(LogLevel::Debug); }
    // Runs even when a failed ASSERT leaves the test early, so debug output does not spill into
    // later tests. The level becomes Info, whatever it was before.
    ~DebugLogGuard() { Log::SetMinimumLevel(LogLevel::Info); }
};

// Members are built in the order they are declared: the certificates come first because the server
// presents them and the world's HTTP client trusts the server through their CA file. GoogleTest
// makes a new fixture for each test, so the reports and the server's list of requests start empty.
struct CloudFixture : ::testing::Test {
    TestCertificates certificates;
    TestHttpsServer server{certificates};
    CoreWorld world{certificates.CaPath().string()};
    ApplicationManagerScript* manager = nullptr;
    Caller* caller = nullptr;
    std::vector<LoadEventPayload> reports;

    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, which would otherwise use a
        // manager that is still null.
        ASSERT_TRUE(server.IsRunning());
        // The text "initial" comes back later as the code of the settings request. The callback
        // points the manager at this test's server and gives it the scrambled fallback key with
        // the shift that decodes it.
        manager = &Testing::CreateTestManager(
            world.runtime, {"QUAV", "initial", "1", "false"}, [this](ApplicationManagerScript& m) {
                m.Configuration.InitialZorvaDataUrl = server.Url("/canned/settings");
                m.Configuration.FallbackEncodedServiceKey = FallbackEncoded;
                m.Configuration.ScramblingShift = Shift;
            });
        world.runtime.CreateObject("Network").AddComponent<NetworkManagerScript>();
        caller = &world.runtime.CreateObject("Caller").AddComponent<Caller>();
        // Subscribed before the frames below, so a report raised during them would be kept. The
        // empty-URL test counts on there being none.
        manager->OnLoadEvent.Subscribe([this](const LoadEventPayload& p) { reports.push_back(p); });
        world.Frames(2);
    }

    // Runs one call to the end; returns whether the handler ran, with its answer.
    bool Call(const std::string& url, std::shared_ptr<Echo>& answer) {
        bool done = false;
        ParameterDictionary parameters;
        // These two calls fix the order of the members in the posted text, which a test compares
        // as a whole; swapping them would break it.
        parameters.Set("Email", std::string("ada@museum.example"));
        parameters.Set("AppClientId", 46);
        // The flag says that the handler ran, not that the call succeeded: a failed call also
        // gives true, with a null answer. False means that the handler had not run within
        // RunUntil's default 10 seconds.
        caller->StartRoutine(
            manager->CallAzureServiceASync<Echo>("Echo", url, parameters, [&](std::shared_ptr<Echo> a) {
                answer = a;
                done = true;
            }));
        return world.RunUntil([&] { return done; });
    }

    // Downloads the settings dictionary as the start-up does; true when it was stored.
    bool GatherSettings() {
        bool stored = false, failed = false;
        manager->GatherInitialApplicationSettings(
            "", [&] { stored = true; }, [&] { failed = true; });
        // Waiting for either flag ends a failed download at once instead of at the timeout; the
        // final test of stored then turns that failure into false.
        return world.RunUntil([&] { return stored || failed; }) && stored;
    }

    std::vector<std::string> ResultLines(const LogCapture& log) {
        std::vector<std::string> lines;
        for (const auto& e : log.Entries()) {
            // With position 0, rfind can match only at the very start, so a line that quotes the
            // phrase further in is left out.
            if (e.Text.rfind("AzureCall Results: ", 0) == 0 || e.Text.rfind("EContentCall Results: ", 0) == 0)
                lines.push_back(std::string(LogLevelName(e.Level)) + " " + e.Text);
        }
        return lines;
    }
};

TEST_F(CloudFixture, PostsTheParametersAndDecodesTheAnswer) {
    std::shared_ptr<Echo> answer;
    ASSERT_TRUE(Call(server.Url("/echo"), answer));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Email, "ada@museum.example");
    EXPECT_EQ(answer->AppClientId, 46);
    auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Body, R"({"Email":"ada@museum.example","AppClientId":46})");
    EXPECT_EQ(received[0].Header("accept"), "application/json; charset=UTF-8");
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(reports.back().Complete);
    EXPECT_EQ(reports.back().EventTag, "Echo");
}

TEST_F(CloudFixture, AppendsTheServiceKeyUnlessTheUrlHasACode) {
    const std::pair<std::string, std::string> cases[] = {
        {"/echo", "/echo?code="},                 // + the key
        {"/echo?code=given", "/echo?code=given"}, // unchanged
    };
    for (const auto& [path, expected] : cases) {
        std::shared_ptr<Echo> answer;
        ASSERT_TRUE(Call(server.Url(path), answer));
        // Requests add up over the passes of this loop, so the latest one is at the back.
        auto target = server.Received().back().Target;
        EXPECT_EQ(target.rfind(expected, 0), 0u) << path << " -> " << target;
    }
    // A URL with another query gets a second question mark, as the app always did (this test
    // server refuses such a target, so the logged address shows it).
    LogCapture log;
    std::shared_ptr<Echo> answer;
    ASSERT_TRUE(Call(server.Url("/echo?lang=en"), answer));
    EXPECT_TRUE(log.Contains("Url: " + server.Url("/echo?lang=en?code=")));
}

TEST_F(CloudFixture, TheDecodedKeyOfTheSettingsIsTheCodeOfEveryLaterCall) {
    LogCapture log;
    server.SetCannedAnswer("settings",
                           R"({"AzureServiceKey":")" + Scramble(ServiceKey) + R"(","Release":"Beta"})");
    ASSERT_TRUE(GatherSettings());
    EXPECT_EQ(manager->ServiceKey(), ServiceKey);
    EXPECT_EQ(manager->GetPreference<std::string>("AzureServiceKey"), ServiceKey);
    // No service key was known when the settings were asked for, so that request carried the code
    // from the test manager's environment.
    EXPECT_EQ(server.Received().back().Target, "/canned/settings?code=initial");
    std::shared_ptr<Echo> answer;
    ASSERT_TRUE(Call(server.Url("/echo"), answer));
    EXPECT_EQ(server.Received().back().Target, "/echo?code=" + PercentEncode(ServiceKey));
    // The line above takes its expectation from PercentEncode itself; this literal pins the
    // encoder on its own, with + as %2B and / as %2F.
    EXPECT_EQ(PercentEncode(ServiceKey), "QuietMuseumKey%2B42%2F");

    // The sign-in asks for the settings again: the key is decoded from the dictionary, not from the
    // decoded one stored last time.
    ASSERT_TRUE(GatherSettings());
    EXPECT_EQ(manager->ServiceKey(), ServiceKey);
    EXPECT_FALSE(log.Contains("ENCODE KEY IS NULL OR EMPTY"));

    // A dictionary without the key, or with an empty one: the build's fallback, with an error line,
    // although a decoded key is stored.
    for (const char* settings : {R"({"Release":"Beta"})", R"({"AzureServiceKey":""})"}) {
        // Cleared in each pass so that the count of 1 below belongs to one dictionary.
        log.Clear();
        server.SetCannedAnswer("settings", settings);
        ASSERT_TRUE(GatherSettings()) << settings;
        EXPECT_EQ(manager->ServiceKey(), FallbackKey) << settings;
        EXPECT_EQ(manager->GetPreference<std::string>("AzureServiceKey"), FallbackKey);
        ASSERT_EQ(log.Count("ENCODE KEY IS NULL OR EMPTY"), 1u);
        for (const auto& entry : log.Entries()) {
            if (entry.Text == "ENCODE KEY IS NULL OR EMPTY") {
                EXPECT_EQ(entry.Level, LogLevel::Error);
            }
        }
        ASSERT_TRUE(Call(server.Url("/echo"), answer));
        EXPECT_EQ(server.Received().back().Target, "/echo?code=" + PercentEncode(FallbackKey));
    }
    // The capture was last cleared at the start of the second pass, so this searches the lines of
    // that pass. Both keys are looked for plain, percent-encoded and scrambled, since a reader of
    // the log could get the key back from any of these forms.
    for (const auto& entry : log.Entries()) {
        for (const std::string& key :
             {ServiceKey, PercentEncode(ServiceKey), Scramble(ServiceKey), FallbackKey,
              PercentEncode(FallbackKey), FallbackEncoded, std::string("initial")})
            EXPECT_EQ(entry.Text.find(key), std::string::npos) << entry.Text;
    }
}

TEST_F(CloudFixture, AnswersAreLoggedRedactedAndCut) {
    LogCapture log;
    // A dictionary whose addresses carry their own code.
    server.SetCannedAnswer("settings",
                           R"({"GetTourData":"https://x/api/Tours?code=tour-code","accessTOKEN":"t1"})");
    std::shared_ptr<Echo> answer;
    ASSERT_TRUE(Call(server.Url("/canned/settings"), answer));
    EXPECT_EQ(
        ResultLines(log),
        std::vector<std::string>{
            R"(info AzureCall Results: {"GetTourData":"https://x/api/Tours?code=","accessTOKEN":"[hidden]"})"});

    // 60 MB: one line of bounded size with the whole size noted, and the answer still arrives.
    std::string big = R"({"Email":"ada@museum.example","Items":[)";
    while (big.size() < 60'000'000)
        big += R"({"Token":"secret-token-4471","Street1":"12 Harbour Road"},)";
    // Overwrites the comma after the last element, which would make the array invalid JSON.
    big.back() = ']';
    big += '}';
    server.SetCannedAnswer("big", big);
    log.Clear();
    ASSERT_TRUE(Call(server.Url("/canned/big"), answer));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Email, "ada@museum.example");
    auto lines = ResultLines(log);
    ASSERT_EQ(lines.size(), 1u);
    // The 100 leaves room for what surrounds the body: 24 characters of "info AzureCall Results: "
    // and 29 for the cut note with its eight-digit size, 53 together.
    EXPECT_LE(lines[0].size(), LoggedBodyLimit + 100);
    EXPECT_NE(lines[0].find(" [cut: " + std::to_string(big.size()) + " bytes in all]"), std::string::npos);
    for (const auto& entry : log.Entries()) {
        EXPECT_LE(entry.Text.size(), LoggedBodyLimit + 200);
        EXPECT_EQ(entry.Text.find("secret-token"), std::string::npos);
    }

    // Not JSON: its size only, and the handler gets null.
    server.SetCannedAnswer("garbage", R"(<html>"AccessToken":"t2"</html>)", "text/html");
    log.Clear();
    // Starts as a record so that the null checked below can only have come from the handler.
    answer = std::make_shared<Echo>();
    ASSERT_TRUE(Call(server.Url("/canned/garbage"), answer));
    EXPECT_EQ(answer, nullptr);
    // The size is that of the whole answer: 6 for <html>, 13 for the quoted name, 1 for the colon,
    // 4 for the quoted value and 7 for </html> make 31.
    EXPECT_EQ(ResultLines(log),
              std::vector<std::string>{"info AzureCall Results: [31 bytes that do not read as JSON]"});
    EXPECT_TRUE(log.Contains("The service's answer does not read as the expected record (31 bytes)"));
}

TEST_F(CloudFixture, AnswersWithPersonalDataAreLoggedAsADigest) {
    server.SetCannedAnswer(
        "options",
        R"({"HashedPhoneNumbers":[{"PhoneId":1,"PhoneType":1,"PhoneNumber":"(612) 555-0147","AcceptsTexts":true,)"
        R"("UnformattedPhoneNumber":"6125550147"}],"Email":"maya.okafor@mail.example","ResponseCode":0,)"
        R"("ResponseMessage":"Found","AccountToken":"acct-token-77"})");
    auto call = [&] {
        bool done = false;
        std::shared_ptr<AccountValidationOptionsResponseEntity> answer;
        caller->StartRoutine(manager->CallAzureServiceASync<AccountValidationOptionsResponseEntity>(
            "GetValidationOptions", server.Url("/canned/options"), {},
            [&](std::shared_ptr<AccountValidationOptionsResponseEntity> a) {
                answer = a;
                done = true;
            }));
        // ASSERT_TRUE cannot be used here: it returns without a value, while this lambda returns a
        // pointer.
        EXPECT_TRUE(world.RunUntil([&] { return done; }));
        return answer;
    };
    // The digest gives the response code and a count, and says of the e-mail and the token just
    // that they are there. The list above holds one number, hence "1 phone destination".
    const std::string digest =
        "info AzureCall Results: ResponseCode 0; 1 phone destination; e-mail given; account token given";
    {
        LogCapture log;
        auto answer = call();
        ASSERT_TRUE(answer);
        // Redaction touches the log alone: the handler still gets the real token.
        EXPECT_EQ(answer->AccountToken, "acct-token-77");
        EXPECT_EQ(ResultLines(log), std::vector<std::string>{digest});
        for (const auto& entry : log.Entries()) {
            for (const char* data : {"555-0147", "6125550147", "maya.okafor", "acct-token-77"})
                EXPECT_EQ(entry.Text.find(data), std::string::npos) << entry.Text;
        }
    }
    // Asked for, the whole answer goes to a debug line, its secrets still hidden.
    DebugLogGuard debug;
    LogCapture log;
    ASSERT_TRUE(call());
    auto lines = ResultLines(log);
    // The debug line comes first and the digest still follows it at info level, so turning on
    // debug output adds a line and replaces none.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind(R"(debug AzureCall Results: {"HashedPhoneNumbers":[{"PhoneId":1)", 0), 0u);
    EXPECT_NE(lines[0].find(R"("AccountToken":"[hidden]")"), std::string::npos);
    EXPECT_EQ(lines[1], digest);
    EXPECT_FALSE(log.Contains("acct-token-77"));

    // An answer that is not the record: its size at debug level, no digest to give.
    server.SetCannedAnswer("options",
                           R"({"Email":"maya.okafor@mail.example","AccountToken":"acct-token-77")");
    log.Clear();
    EXPECT_FALSE(call());
    // The text lacks its closing brace: 1+7+1+26+1+14+1+15 = 66 bytes. The debug line shows the
    // part that could be read, with the e-mail masked and the token hidden, and ends in "..."
    // where reading stopped. The info line has no record to describe.
    EXPECT_EQ(ResultLines(log),
              (std::vector<std::string>{R"(debug AzureCall Results: [66 bytes that do not read as JSON] )"
                                        R"({"Email":"m***@mail.example","AccountToken":"[hidden]"...)",
                                        "info AzureCall Results: no readable answer"}));
}

TEST_F(CloudFixture, EContentIsAGetWithoutACode) {
    LogCapture log;
    server.SetCannedAnswer("tour", R"({"Email":"tours@museum.example","AppClientId":101})");
    bool done = false;
    std::shared_ptr<Echo> answer;
    caller->StartRoutine(manager->CallEContentServiceASync<Echo>(
        "GetTourItem_101", server.Url("/canned/tour"), [&](std::shared_ptr<Echo> a) {
            answer = a;
            done = true;
        }));
    ASSERT_TRUE(world.RunUntil([&] { return done; }));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->AppClientId, 101);
    auto received = server.Received();
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().Method, "GET");
    // An Azure call to the same address would have had ?code= appended.
    EXPECT_EQ(received.back().Target, "/canned/tour");
    EXPECT_EQ(received.back().Body, "");
    EXPECT_EQ(received.back().Header("accept"), "application/json; charset=UTF-8");
    EXPECT_TRUE(log.Contains("Url: " + server.Url("/canned/tour")));
    EXPECT_FALSE(log.Contains("Params:"));
    EXPECT_EQ(ResultLines(log),
              std::vector<std::string>{
                  R"(info EContentCall Results: {"Email":"t***@museum.example","AppClientId":101})"});
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().EventTag, "GetTourItem_101");
    EXPECT_TRUE(reports.back().Complete);

    // A failed GET: one error line and null.
    done = false;
    // Flag and pointer are used a second time, so both are reset. With the flag still true,
    // RunUntil would return before stepping a single frame, and the checks would see the first
    // call's answer.
    answer = std::make_shared<Echo>();
    caller->StartRoutine(manager->CallEContentServiceASync<Echo>("GetTourItem_5", server.Url("/canned/none"),
                                                                 [&](std::shared_ptr<Echo> a) {
                                                                     answer = a;
                                                                     done = true;
                                                                 }));
    ASSERT_TRUE(world.RunUntil([&] { return done; }));
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(log.Count("Failure to call EContent.  Client Error: "), 1u);
}

TEST_F(CloudFixture, FailuresEndWithOneErrorAndNull) {
    LogCapture log;
    std::shared_ptr<Echo> answer = std::make_shared<Echo>();
    ASSERT_TRUE(Call(server.Url("/missing"), answer));
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(log.Count("Failure to call Azure.  Client Error: "), 1u);
    // The logged address keeps the name of the code but not its value, and the parameters follow
    // after "using".
    EXPECT_TRUE(log.Contains("Url: " + server.Url("/missing") + "?code= using {"));
    EXPECT_TRUE(reports.back().Complete);

    // An answer that is not the expected record is a failure too.
    answer = std::make_shared<Echo>();
    ASSERT_TRUE(Call(server.Url("/hello"), answer)); // GET-only route: 404 for a POST
    EXPECT_EQ(answer, nullptr);
}

TEST_F(CloudFixture, EmptyUrlAnswersNullAtOnceWithoutProgress) {
    std::shared_ptr<Echo> answer = std::make_shared<Echo>();
    bool done = false;
    // No frame is stepped between this and the checks: the routine runs inside StartRoutine until
    // its first wait, and an empty URL is answered before that.
    caller->StartRoutine(
        manager->CallAzureServiceASync<Echo>("Nothing", "", {}, [&](std::shared_ptr<Echo> a) {
            answer = a;
            done = true;
        }));
    EXPECT_TRUE(done); // in the same step
    EXPECT_EQ(answer, nullptr);
    EXPECT_TRUE(reports.empty());
}

TEST_F(CloudFixture, OfflineReportsZeroProgressFirstAndStillSends) {
    world.SetOnline(false);
    // A forced state is passed on when the world's input hook polls the checker, so it takes a
    // frame to reach the manager.
    world.Frames(1);
    std::shared_ptr<Echo> answer;
    ASSERT_TRUE(Call(server.Url("/echo"), answer));
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports[0].EventTag, "Echo");
    EXPECT_EQ(reports[0].Progress, 0.0f);
    EXPECT_FALSE(reports[0].Complete);
    // SetOnline changes what the checker says, not the network, so the local server can still be
    // reached.
    EXPECT_TRUE(answer); // the request was made anyway, and the server answered
}

TEST_F(CloudFixture, NetworkEventsFollowCompletedTestsAndEveryQuery) {
    std::vector<std::pair<bool, int>> events;
    manager->OnNetworkStatusChangeEvent.Subscribe([&](bool a, int k) { events.emplace_back(a, k); });
    world.SetOnline(true);
    world.Frames(3);
    // Drops what start-up and the first forced state raised, so that the counts below start from a
    // known online state.
    events.clear();
    LogCapture log;
    world.SetOnline(true);
    // A fixed number of frames, because the absence of an event gives RunUntil no condition to
    // wait for.
    world.Frames(3); // the same result again: no event
    EXPECT_TRUE(events.empty());
    world.Reachability->Force(ReachabilityKind::ViaCarrier);
    world.Frames(3);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(true, 1));
    EXPECT_TRUE(log.Contains("IsConnected: True NetworkReachability: OnlineViaCarrier"));
    EXPECT_TRUE(ApplicationManagerScript::NetworkIsOnline);
    EXPECT_EQ(ApplicationManagerScript::NetworkCarrier, 1);

    NetworkManagerScript::Instance()->GetCurrentStatus();
    NetworkManagerScript::Instance()->GetCurrentStatus();
    // Asking for the status raises an event even when nothing changed: one from the switch to the
    // carrier plus one for each of the two queries.
    EXPECT_EQ(events.size(), 3u);
}

} // namespace
