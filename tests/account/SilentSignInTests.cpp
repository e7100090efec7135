// Later starts: login by token, and a sign-in left half-way.
#include "core/ApplicationManagerScript.h"
#include "core/LocalDataAccessScript.h"
#include "entities/account/AccountEntity.h"
#include "entities/account/AccountLoginResponseEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/InputField.h"
#include "tests/account/SignInWorld.h"

#include <nlohmann/json.hpp>

using namespace Zorva;
using Zorva::Testing::SignInTest;

namespace {

struct SilentSignIn : SignInTest {
    void SetUp() override { StartService(); }
    // Valid only while an app runs and its manager exists. Ask again after a Restart rather than
    // keeping the reference, as the old manager is gone with its world.
    ApplicationManagerScript& Manager() { return *ApplicationManagerScript::Instance(); }
};

TEST_F(SilentSignIn, TheNextStartSignsInByTokenWithoutTheSignInScreen) {
    Boot();
    ASSERT_TRUE(SignInByEmail("maya.okafor@mail.example"));
    std::string accessToken = StoredText("AccessToken");
    auto account = Manager().GetPreference<std::shared_ptr<AccountEntity>>("Account", nullptr);
    ASSERT_TRUE(account);
    // The recorders outlive the restart, so they are emptied here and the checks below see the
    // second start alone.
    analytics.Tracked.clear();
    log.Clear();

    Restart();
    ASSERT_TRUE(WaitForHome());
    EXPECT_FALSE(signInSceneSeen);
    // The service's log is not cleared by a restart, so one request in all also shows that the
    // sign-in by e-mail made none.
    EXPECT_EQ(ServiceRequests("LoginByZorvaToken"), 1u);
    EXPECT_TRUE(log.Contains("Checking Existing token"));
    EXPECT_TRUE(analytics.Tracked.empty());
    EXPECT_EQ(StoredText("AccessToken"), accessToken);
    // The fallback of -1 differs from the expected 0, so a status that was never stored fails.
    EXPECT_EQ(Manager().GetPreference<int>("MembershipStatus", -1), 0);
    for (const auto& entry : log.Entries()) {
        // Neither token may appear in any log line. An empty one would be found at position 0 of
        // every line and fail too, so the check cannot pass on missing values.
        for (const std::string& secret : {accessToken, account->Token.Text()})
            EXPECT_EQ(entry.Text.find(secret), std::string::npos) << entry.Text;
    }
}

TEST_F(SilentSignIn, LaterStartsAskForTheSettingsWithTheSignedInUserName) {
    // Boot clears the recorded requests, so the first body is the one this start sent. The two
    // bracketed answers tell a request never made from one without the field.
    auto startUpEmail = [this]() -> std::string {
        std::vector<std::string> bodies = SentBodies("InitialZorvaData");
        if (bodies.empty())
            return "(no settings request)";
        return nlohmann::json::parse(bodies.front()).value("Email", "(none)");
    };
    Boot();
    ASSERT_TRUE(SignInByEmail("maya.okafor@mail.example"));
    EXPECT_EQ(startUpEmail(), "NotRegisteredYet"); // nobody had signed in yet
    auto account = Manager().GetPreference<std::shared_ptr<AccountEntity>>("Account", nullptr);
    ASSERT_TRUE(account);
    ASSERT_FALSE(account->Username.IsEmpty());
    // The stored name is what the next start is expected to send, so it is checked before the
    // restart that depends on it.
    EXPECT_EQ(StoredText("Email"), account->Username);

    Restart();
    ASSERT_TRUE(WaitForHome());
    EXPECT_EQ(startUpEmail(), account->Username);

    // Signed in by token again: the name is kept (and written again) for the start after.
    Restart();
    ASSERT_TRUE(WaitForHome());
    EXPECT_EQ(startUpEmail(), account->Username);
}

TEST_F(SilentSignIn, OfflineWithAStoredTokenOpensTheSignInScreenAtOnce) {
    Boot();
    ASSERT_TRUE(SignInByEmail("maya.okafor@mail.example"));
    analytics.Tracked.clear();

    // The connection drops after the settings arrived, before the main scene checks the login.
    world.reset();
    Boot();
    ApplicationManagerScript* manager = nullptr;
    // The manager does not exist until the app has run some frames, so the condition fetches it
    // and tests it in one go. Subscribing right after that puts the handler in place before the
    // main scene reports its load.
    ASSERT_TRUE(RunUntil([&] { return (manager = ApplicationManagerScript::Instance()) != nullptr; }));
    manager->OnLoadEvent.Subscribe([this](const LoadEventPayload& p) {
        if (p.EventTag == "ZorvaMainScene")
            world->SetOnline(false);
    });
    ASSERT_TRUE(WaitForSignInScreen());
    // Zero over the whole test: the token was stored, yet no request for it reached the service.
    EXPECT_EQ(ServiceRequests("LoginByZorvaToken"), 0u);
    EXPECT_TRUE(analytics.Tracked.empty());
    EXPECT_FALSE(StoredText("AccessToken").empty()); // kept for the next start
}

TEST_F(SilentSignIn, ARefusedTokenIsReportedAndOpensTheSignInScreen) {
    Boot();
    ASSERT_TRUE(SignInByEmail("maya.okafor@mail.example"));
    // The preference is written to the store, so the next start reads this token in place of the
    // good one while the account stays valid.
    Manager().SetPreference("AccessToken", "a-token-the-service-never-gave");
    analytics.Tracked.clear();

    Restart();
    ASSERT_TRUE(WaitForSignInScreen());
    EXPECT_EQ(ServiceRequests("LoginByZorvaToken"), 1u);
    // Stops the test when nothing was tracked, as the next line reads the first entry.
    ASSERT_EQ(analytics.Tracked.size(), 1u);
    // Only the start of the message is fixed; what follows may vary.
    EXPECT_EQ(analytics.Tracked[0].rfind("Login attempt error: ", 0), 0u) << analytics.Tracked[0];
    EXPECT_TRUE(log.Contains("Something went wrong with login attempt using token"));
    EXPECT_FALSE(log.Contains("a-token-the-service-never-gave"));
}

// Calls the controller directly, since a normal start gives no control over which of the stored
// values is missing.
TEST_F(SilentSignIn, LoginByTokenRefusesLocallyWithoutWhatItNeeds) {
    Boot();
    ASSERT_TRUE(WaitForSignInScreen());
    auto* controller = MainViewManagerScript::Instance();
    ASSERT_NE(controller, nullptr);
    AccountEntity complete;
    complete.Username = "maya.okafor@mail.example";
    complete.Token = "account-token";
    // Copied once both fields are filled, and each copy then loses one, so every case lacks
    // exactly one thing.
    AccountEntity noName = complete, noToken = complete;
    noName.Username = "";
    noToken.Token = nullptr;
    struct Case {
        const char* Name;
        std::string AccessToken;
        std::shared_ptr<AccountEntity> Account;
        int Code;
    } cases[] = {
        {"no access token", "", std::make_shared<AccountEntity>(complete), 8},
        {"no account", "app-token", nullptr, 4},
        {"account without user name", "app-token", std::make_shared<AccountEntity>(noName), 5},
        {"account without token", "app-token", std::make_shared<AccountEntity>(noToken), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Preferences last from one case to the next, so both are set or removed each time.
        // Otherwise the account of the first case would still be there for the second, which
        // expects code 4 for having none.
        Manager().SetPreference("AccessToken", c.AccessToken);
        if (c.Account)
            Manager().SetPreference("Account", c.Account);
        else
            Manager().DeletePreference("Account");
        // Fresh for each case, so an answer or a count from the case before cannot satisfy the
        // checks.
        std::shared_ptr<AccountLoginResponseEntity> answer;
        int calls = 0;
        controller->LoginByZorvaToken([&](std::shared_ptr<AccountLoginResponseEntity> a) {
            answer = std::move(a);
            ++calls;
        });
        ASSERT_EQ(calls, 1); // at once
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->ResponseCode, c.Code);
        EXPECT_EQ(answer->ResponseMessage, "Failed to find account or token");
    }
    // Checked after the loop, so it covers all four cases: each was answered without a request to
    // the service.
    EXPECT_EQ(ServiceRequests("LoginByZorvaToken"), 0u);
}

TEST_F(SilentSignIn, ComingBackAfterACodeWasSentTheCodeCanStillBeEntered) {
    Boot();
    ASSERT_TRUE(WaitForSignInScreen());
    ASSERT_TRUE(EnterText("EmailField", "priya.raman@mail.example"));
    ASSERT_TRUE(WaitUntilIdle());
    ASSERT_TRUE(Tap("EmailDestinationButton"));
    ASSERT_TRUE(WaitUntilIdle());
    // Taken before the restart, so the code entered later is the one sent in the earlier run, not
    // a new one.
    std::string code = OutboxCode("priya.raman@mail.example");
    ASSERT_FALSE(code.empty());

    // The app is closed on the code entry and opened again.
    Restart();
    ASSERT_TRUE(WaitForSignInScreen());
    EXPECT_EQ(Find("EmailField")->GetComponent<InputField>()->GetText(), "priya.raman@mail.example");
    // The remembered address alone must be enough to enable the button, as nothing has been typed
    // since the restart.
    EXPECT_TRUE(IsInteractable("SubmitEmailButton"));
    ASSERT_TRUE(Tap("AlreadyHaveCodeButton"));
    ASSERT_TRUE(IsShown("CodePanel"));
    ASSERT_TRUE(EnterText("CodeField", code));
    ASSERT_TRUE(WaitForHome()) << TextOf("CodeMessage");
    // This account is expected to have 99, unlike the 0 of the account in the first test, and -1
    // would mean that nothing was stored.
    EXPECT_EQ(Manager().GetPreference<int>("MembershipStatus", -1), 99);
    // The address and code kept for the half-finished sign-in must be gone once it succeeds. The
    // keys themselves are looked up, because reading them as text would not tell an empty entry
    // from a removed one.
    EXPECT_FALSE(Stored("TempEmail"));
    EXPECT_FALSE(Stored("TempAccountCode"));
}

} // namespace
