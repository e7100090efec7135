#include "CoreWorld.h"
#include "core/ApplicationManagerScript.h"
#include "core/NetworkManagerScript.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/json/JsonFields.h"
#include "tests/desktop_http/TestHttpsServer.h"
#include "tests/support/TestManager.h"

#include <gtest/gtest.h>

using namespace Zorva;
using Zorva::Testing::CoreWorld;
using Zorva::Testing::TestCertificates;
using Zorva::Testing::TestHttpsServer;

namespace {

struct Echo {
    std::string Email;
    int AppClientId = 0;
    static constexpr auto JsonFields() {
        return std::tuple{Field("Email", &Echo::Email), Field("AppClientId", &Echo::AppClientId)};
    }
};

struct Caller : Component {};

struct CloudFixture : ::testing::Test {
    TestCertificates certificates;
    TestHttpsServer server{certificates};
    CoreWorld world{certificates.CaPath().string()};
    ApplicationManagerScript* manager = nullptr;
    Caller* caller = nullptr;
    std::vector<LoadEventPayload> reports;

    void SetUp() override {
        ASSERT_TRUE(server.IsRunning());
        manager = &Testing::CreateTestManager(world.runtime, {"QUAV", "initial", "1", "false"});
        world.runtime.CreateObject("Network").AddComponent<NetworkManagerScript>();
        caller = &world.runtime.CreateObject("Caller").AddComponent<Caller>();
        manager->OnLoadEvent.Subscribe([this](const LoadEventPayload& p) { reports.push_back(p); });
        world.Frames(2);
    }

    // Runs one call to the end; returns whether the handler ran, with its answer.
    bool Call(const std::string& url, std::shared_ptr<Echo>& answer) {
        bool done = false;
        ParameterDictionary parameters;
        parameters.Set("Email", std::string("ada@museum.example"));
        parameters.Set("AppClientId", 46);
        caller->StartCoroutine(
            manager->CallAzureServiceASync<Echo>("Echo", url, parameters, [&](std::shared_ptr<Echo> a) {
                answer = a;
                done = true;
            }));
        return world.RunUntil([&] { return done; });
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

TEST_F(CloudFixture, FailuresEndWithOneErrorAndNull) {
    LogCapture log;
    std::shared_ptr<Echo> answer = std::make_shared<Echo>();
    ASSERT_TRUE(Call(server.Url("/missing"), answer));
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(log.Count("Failure to call Azure.  Client Error: "), 1u);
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
    caller->StartCoroutine(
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
    world.Frames(1);
    std::shared_ptr<Echo> answer;
    ASSERT_TRUE(Call(server.Url("/echo"), answer));
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports[0].EventTag, "Echo");
    EXPECT_EQ(reports[0].Progress, 0.0f);
    EXPECT_FALSE(reports[0].Complete);
    EXPECT_TRUE(answer); // the request was made anyway, and the server answered
}

TEST_F(CloudFixture, NetworkEventsFollowCompletedTestsAndEveryQuery) {
    std::vector<std::pair<bool, int>> events;
    manager->OnNetworkStatusChangeEvent.Subscribe([&](bool a, int k) { events.emplace_back(a, k); });
    world.SetOnline(true);
    world.Frames(3);
    events.clear();
    LogCapture log;
    world.SetOnline(true);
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
    EXPECT_EQ(events.size(), 3u);
}

} // namespace
