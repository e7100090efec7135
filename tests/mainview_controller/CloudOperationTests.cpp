// The operation helper of the main view controller against a real HTTPS peer on loopback.
#include "core/ApplicationManagerScript.h"
#include "core/NetworkManagerScript.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/json/Json.h"
#include "platform/json/ParameterDictionary.h"
#include "tests/core/CoreWorld.h"
#include "tests/desktop_http/TestHttpsServer.h"
#include "tests/support/TestManager.h"

#include <gtest/gtest.h>

using namespace Zorva;
using Zorva::Testing::CoreWorld;
using Zorva::Testing::TestCertificates;
using Zorva::Testing::TestHttpsServer;

namespace {

// What /echo sends back: the posted parameters.
struct Echo {
    // A fresh record has a null Email. The offline test relies on that to tell a new record from
    // one that carries text.
    NullableString Email;
    int AccountId = 0;
    // The names here are the same keys that Call puts into the parameters, so the posted body
    // reads back into this type without any mapping.
    static constexpr auto JsonFields() {
        return std::tuple{Field("Email", &Echo::Email), Field("AccountId", &Echo::AccountId)};
    }
};

// The controller with its operation helper in reach of the tests.
struct OperationsController : MainViewManagerScript {
    using MainViewManagerScript::CallOperation;
};

// Names no offline rule, unmet rule or stored key, so it runs on the defaults. Tests that need a
// rule copy it and set just that field.
constexpr CloudOperation EchoCall{.ProgressTag = "Echo", .UrlPreference = "EchoUrl"};

// Each test gets its own server, world and controller. Tests go through Call, which runs one
// operation and sums up what its two callbacks saw, while reports collects the progress events
// alongside.
struct OperationFixture : ::testing::Test {
    // Must stay the first member: the server and the world are built from it, and members are
    // built in the order of declaration and destroyed in reverse.
    TestCertificates certificates;
    TestHttpsServer server{certificates};
    CoreWorld world{certificates.CaPath().string()};
    ApplicationManagerScript* manager = nullptr;
    OperationsController* controller = nullptr;
    std::vector<LoadEventPayload> reports; // of the calls tagged "Echo"

    // What one call did.
    struct Outcome {
        bool Promised = false; // CallOperation's result
        // A count and not a flag, so that a handler called twice shows up. It also tells a null
        // answer (1) from no answer at all (0), which both leave Answer null.
        int Answers = 0;
        std::shared_ptr<Echo> Answer;
        // Stays 0 when the operation is settled before the parameters, and with them the
        // preconditions, are asked for.
        int Fills = 0;
    };

    void SetUp() override {
        ASSERT_TRUE(server.IsRunning());
        // The controller's start opens the sign-in scene (nobody is signed in).
        world.runtime.Scenes().Register("Login", [](Scene& s) { s.CreateRoot("LoginRoot"); });
        manager = &Testing::CreateTestManager(world.runtime);
        world.runtime.CreateObject("Network").AddComponent<NetworkManagerScript>();
        controller = &world.runtime.CreateObject("MainViewManager").AddComponent<OperationsController>();
        world.Frames(2);
        // Operations name a preference and not an address, so the server's URL has to be stored
        // under that name before the first call.
        manager->SetPreference("EchoUrl", server.Url("/echo?code=test"));
        // Reports with other tags are dropped, so the tests can make claims about the last report
        // and about there being none.
        manager->OnLoadEvent.Subscribe([this](const LoadEventPayload& p) {
            if (p.EventTag == "Echo")
                reports.push_back(p);
        });
        SetOnline(true);
    }

    // As the app hears it: the monitor reports, the manager keeps the flag.
    void SetOnline(bool online) {
        // The flag is a static of the manager, so the change has to arrive there before a call is
        // made. The assertion stops a test from running against the wrong state unnoticed.
        world.SetOnline(online);
        NetworkManagerScript::Instance()->GetCurrentStatus();
        ASSERT_EQ(ApplicationManagerScript::NetworkIsOnline, online);
    }

    // Runs one call; an answer that is to come is waited for, then a few frames more.
    Outcome Call(const CloudOperation& operation, bool preconditionsMet = true) {
        // Shared with both callbacks by value, so the counters stay alive even if a callback runs
        // after this function has returned.
        auto outcome = std::make_shared<Outcome>();
        outcome->Promised = controller->CallOperation<Echo>(
            operation,
            [outcome](std::shared_ptr<Echo> answer) {
                ++outcome->Answers;
                outcome->Answer = std::move(answer);
            },
            [outcome, preconditionsMet](ParameterDictionary& parameters) {
                ++outcome->Fills;
                // The order of these two lines shows in the posted JSON, which one test compares
                // as text: Email first, then AccountId.
                parameters.Set("Email", std::string("ada@museum.example"));
                parameters.Set("AccountId", 7);
                // False stands for unmet preconditions. By then the parameters are already filled,
                // so a refusal cannot be mistaken for missing values.
                return preconditionsMet;
            });
        // A result of false means that the handler will not run, so waiting for it would only use
        // up the time limit. EXPECT is used because ASSERT cannot stand in a function that returns
        // a value.
        if (outcome->Promised) {
            EXPECT_TRUE(world.RunUntil([&] { return outcome->Answers > 0; }));
        }
        // Gives a second or an unpromised answer time to turn up. Without these frames, a count of
        // 1 or 0 would prove little.
        world.Frames(3);
        return *outcome;
    }

    // Counts by path without the query, over the whole life of the server, so the number grows
    // from call to call within a test.
    size_t Requests() const { return server.CountReceived("POST", "/echo"); }
};

// Follows one call all the way: parameters to body, preference to target, reply to record, and the
// closing progress report.
TEST_F(OperationFixture, PostsTheParametersInOrderToTheUrlOfItsPreference) {
    Outcome outcome = Call(EchoCall);
    EXPECT_TRUE(outcome.Promised);
    EXPECT_EQ(outcome.Answers, 1);
    ASSERT_TRUE(outcome.Answer);
    EXPECT_EQ(outcome.Answer->Email, "ada@museum.example");
    EXPECT_EQ(outcome.Answer->AccountId, 7);
    auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Target, "/echo?code=test");
    EXPECT_EQ(received[0].Body, R"({"Email":"ada@museum.example","AccountId":7})");
    // Only the last report is checked, so the test does not fix how many come before completion.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().EventTag, "Echo");
    EXPECT_TRUE(reports.back().Complete);
}

TEST_F(OperationFixture, AFailedCallHandsNullOnce) {
    manager->SetPreference("MissingUrl", server.Url("/missing?code=test"));
    const CloudOperation failing[] = {
        {.ProgressTag = "Missing", .UrlPreference = "MissingUrl"},     // 404
        {.ProgressTag = "NoUrl", .UrlPreference = "NotInTheSettings"}, // no address at all
    };
    for (const auto& operation : failing) {
        SCOPED_TRACE(operation.ProgressTag);
        Outcome outcome = Call(operation);
        // The result promises that the handler will be called, not that the call succeeds: both
        // failures return true and then hand over null.
        EXPECT_TRUE(outcome.Promised);
        EXPECT_EQ(outcome.Answers, 1);
        EXPECT_EQ(outcome.Answer, nullptr);
    }
}

TEST_F(OperationFixture, OfflineRulesComeBeforeThePreconditions) {
    auto stored = std::make_shared<Echo>();
    stored->Email = "stored@museum.example";
    manager->SetPreference("StoredEcho", stored);
    struct Case {
        const char* Name;
        CloudOperation Operation;
        // Checked twice: against the result of CallOperation, and as one or zero runs of the
        // handler.
        bool Answered;
        const char* Email; // of the answer; nullptr for a null answer
        size_t Requests;
    };
    // The rows give only what differs. The loop adds the tag and the address, so each operation
    // could reach the server if its rule let it.
    const Case cases[] = {
        {"served from the store",
         {.Offline = OfflineRule::ServeStored, .StoredKey = "StoredEcho"},
         true,
         "stored@museum.example",
         0},
        {"nothing stored",
         {.Offline = OfflineRule::ServeStored, .StoredKey = "NeverStored"},
         true,
         nullptr,
         0},
        {"a new record", {.Offline = OfflineRule::HandNewRecord}, true, "", 0},
        {"nothing", {.Offline = OfflineRule::DoNothing}, false, nullptr, 0},
    };
    SetOnline(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        CloudOperation operation = c.Operation;
        operation.ProgressTag = "Echo";
        operation.UrlPreference = "EchoUrl";
        // Unmet preconditions would refuse: offline they are not asked.
        Outcome outcome = Call(operation, false);
        EXPECT_EQ(outcome.Fills, 0);
        EXPECT_EQ(outcome.Promised, c.Answered);
        EXPECT_EQ(outcome.Answers, c.Answered ? 1 : 0);
        // Email has three meanings here. Text must match and not be null, "" asks for a record
        // whose Email is null, and nullptr asks for no record. The pointer is tested first because
        // a string_view cannot be made from nullptr.
        if (c.Email) {
            ASSERT_TRUE(outcome.Answer);
            EXPECT_EQ(outcome.Answer->Email.Text(), c.Email);
            EXPECT_EQ(outcome.Answer->Email.IsNull(), std::string_view(c.Email).empty());
        } else {
            EXPECT_EQ(outcome.Answer, nullptr);
        }
        // The count is never reset between rows. That works because every row expects 0, and it
        // lets the last check of the test expect exactly 1.
        EXPECT_EQ(Requests(), c.Requests);
    }
    // An operation without an offline rule calls all the same, and the call may well succeed.
    Outcome outcome = Call(EchoCall);
    EXPECT_EQ(outcome.Fills, 1);
    ASSERT_TRUE(outcome.Answer);
    EXPECT_EQ(outcome.Answer->AccountId, 7);
    EXPECT_EQ(Requests(), 1u);
}

// The fixture starts online, so ServeStored has nothing to do here. The two addresses differ,
// which shows whether the store or the server gave the answer.
TEST_F(OperationFixture, OnlineTheServiceAnswersEvenWhenAStoredRecordIsThere) {
    auto stored = std::make_shared<Echo>();
    stored->Email = "stored@museum.example";
    manager->SetPreference("StoredEcho", stored);
    CloudOperation operation = EchoCall;
    operation.Offline = OfflineRule::ServeStored;
    operation.StoredKey = "StoredEcho";
    Outcome outcome = Call(operation);
    ASSERT_TRUE(outcome.Answer);
    EXPECT_EQ(outcome.Answer->Email, "ada@museum.example");
    EXPECT_EQ(Requests(), 1u);
}

// By default a refused call returns false and stays silent. With NullAnswer it returns true and
// runs the handler once with null, so callers waiting for an answer are released.
TEST_F(OperationFixture, UnmetPreconditionsMakeNoCallAndAnswerByTheRule) {
    CloudOperation silent = EchoCall;
    Outcome outcome = Call(silent, false);
    EXPECT_FALSE(outcome.Promised);
    EXPECT_EQ(outcome.Answers, 0);

    CloudOperation answering = EchoCall;
    answering.Unmet = UnmetRule::NullAnswer;
    outcome = Call(answering, false);
    EXPECT_TRUE(outcome.Promised);
    EXPECT_EQ(outcome.Answers, 1);
    EXPECT_EQ(outcome.Answer, nullptr);

    // Checked after both calls: neither one reached the server or raised a progress report.
    EXPECT_EQ(Requests(), 0u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(OperationFixture, AnEmptyHandlerAndNoParametersAreAllowed) {
    // Call cannot be used here, since it always passes both callbacks. With no handler to count,
    // the test watches the server and then the reports instead.
    EXPECT_TRUE(controller->CallOperation<Echo>(EchoCall, {}, {}));
    EXPECT_TRUE(world.RunUntil([&] { return Requests() == 1; }));
    // Arrival at the server is not the end of the call. Waiting for the completed report lets it
    // finish before the fixture is torn down.
    EXPECT_TRUE(world.RunUntil([&] { return !reports.empty() && reports.back().Complete; }));
    // Without a fill callback the body is still a JSON object, only an empty one.
    EXPECT_EQ(server.Received().back().Body, "{}");
}

} // namespace
