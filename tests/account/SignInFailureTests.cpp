// Sign-in steps that get no usable answer: the loading panel always goes away with a message.
#include "account/Login.h"
#include "core/ApplicationManagerScript.h"
#include "core/ColorTypes.h"
#include "core/LocalDataAccessScript.h"
#include "core/Terms.h"
#include "entities/account/AccountEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "tests/account/SignInWorld.h"

using namespace Zorva;
using Zorva::Testing::SignInTest;

namespace {

struct SignInFailures : SignInTest {
    ApplicationManagerScript& Manager() { return *ApplicationManagerScript::Instance(); }

    // A login from an earlier run, as if signed in before.
    void PlantLogin() {
        Plant([](LocalDataAccessScript& prefs) {
            auto account = std::make_shared<AccountEntity>();
            account->Username = "maya.okafor@mail.example";
            account->Token = "earlier-account-token";
            prefs.SetPreference("Account", account);
            prefs.SetPreference("AccessToken", "earlier-app-token");
        });
    }
    ::testing::AssertionResult ReachTheDestinations(const std::string& email = "maya.okafor@mail.example") {
        if (!WaitForSignInScreen())
            return ::testing::AssertionFailure() << "no sign-in screen";
        if (auto r = EnterText("EmailField", email); !r)
            return r;
        if (!WaitUntilIdle() || !IsShown("DestinationsPanel"))
            return ::testing::AssertionFailure() << "no destinations: " << TextOf("AlertMessage");
        return ::testing::AssertionSuccess();
    }
    // Builds the expected text from its term: "Email" and 20 give "LoginView SendValidation Email
    // RC20", in which {Destination} is then replaced by the address.
    std::string SendMessage(const char* kind, int code, const std::string& destination) {
        return ReplacePlaceholder(
            English("LoginView SendValidation " + std::string(kind) + " RC" + std::to_string(code)),
            "{Destination}", destination);
    }
};

TEST_F(SignInFailures, ASuccessWithoutAnAccountSignsNobodyIn) {
    // A peer that answers success without any account: the echo of the request.
    StartService({{"LoginByZorvaToken", echo.Url("/echo")}});
    PlantLogin();
    Boot();
    // At start: reported, nothing stored over the earlier login, and the sign-in screen opens.
    ASSERT_TRUE(WaitForSignInScreen());
    EXPECT_EQ(echo.CountReceived("POST", "/echo"), 1u);
    EXPECT_EQ(analytics.Tracked,
              std::vector<std::string>{"Login attempt error: No account in the sign-in answer"});
    // The planted token is still there, so the answer without an account overwrote nothing.
    EXPECT_EQ(StoredText("AccessToken"), "earlier-app-token");
    EXPECT_FALSE(Stored("MembershipStatus"));

    // On the code entry: the message of an unknown failure, the screen stays.
    ASSERT_TRUE(ReachTheDestinations());
    ASSERT_TRUE(Tap("EmailDestinationButton"));
    ASSERT_TRUE(WaitUntilIdle());
    // The preference holds the operation's address. It is changed only now, after the real service
    // has sent a code, so that just the verify step gets the echo.
    Manager().SetPreference("VerifyValidationCode", echo.Url("/echo"));
    // The code is the one really sent, so the failure can come only from the answer.
    ASSERT_TRUE(EnterText("CodeField", OutboxCode("maya.okafor@mail.example")));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(TextOf("CodeMessage"), English("LoginView SubmitCode RC20"));
    // Gives a wrongly started scene change some frames to show itself before the scenes are
    // checked.
    world->Frames(10);
    EXPECT_TRUE(world->runtime.Scenes().IsLoaded("Login"));
    EXPECT_FALSE(world->runtime.Scenes().IsLoaded("LoggedInHomeMenu"));
    EXPECT_EQ(StoredText("AccessToken"), "earlier-app-token");
    EXPECT_TRUE(Stored("TempEmail"));
}

TEST_F(SignInFailures, NoAnswerToTheOptionsOrToTheLoginByToken) {
    // Both addresses are dead from the start: the first is used by the email step, the second
    // during Boot.
    StartService(
        {{"RequestValidationCodeOptions", UnreachableUrl()}, {"LoginByZorvaToken", UnreachableUrl()}});
    PlantLogin();
    Boot();
    // Login by token without an answer: the sign-in screen, not a blank main scene.
    ASSERT_TRUE(WaitForSignInScreen());
    EXPECT_TRUE(log.Contains("No existing token/login info."));
    // No answer at all is only logged, unlike a success without an account, which is also tracked.
    EXPECT_TRUE(analytics.Tracked.empty());

    ASSERT_TRUE(EnterText("EmailField", "maya.okafor@mail.example"));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(TextOf("AlertMessage"), English("LoginView SubmitEmailForValidation RC20"));
    EXPECT_TRUE(IsShown("LoginPanel"));
    EXPECT_FALSE(IsShown("DestinationsPanel"));
    // The email is kept only once the options have arrived, so a failed request leaves none
    // behind.
    EXPECT_FALSE(Stored("TempEmail"));
}

TEST_F(SignInFailures, NoAnswerToTheSendOrTheVerifyStep) {
    StartService();
    Boot();
    ASSERT_TRUE(ReachTheDestinations());
    // Kept so that the working address can be put back for the second half, which needs a code
    // that is really sent.
    std::string sendUrl = StoredText("SendValidationCode");
    Manager().SetPreference("SendValidationCode", UnreachableUrl());
    ASSERT_TRUE(Tap("EmailDestinationButton"));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(TextOf("SendDestinationMessage"), SendMessage("Email", 20, "maya.okafor@mail.example"));
    EXPECT_EQ(Find("SendDestinationMessage")->GetComponent<Image>()->GetColor(),
              ColorOf(ColorTypes::Failure));
    EXPECT_FALSE(IsShown("CodePanel"));

    Manager().SetPreference("SendValidationCode", sendUrl);
    // The same panel is still open after the failure, so another destination can be tried without
    // entering the email again.
    ASSERT_TRUE(Tap("PhoneDestinationButton1"));
    ASSERT_TRUE(WaitUntilIdle());
    ASSERT_TRUE(IsShown("CodePanel"));
    Manager().SetPreference("VerifyValidationCode", UnreachableUrl());
    // Asks the outbox for the code sent by phone, since that is the destination chosen here.
    ASSERT_TRUE(EnterText("CodeField", OutboxCode("maya.okafor@mail.example", "Phone")));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(TextOf("CodeMessage"), English("LoginView SubmitCode RC20"));
    EXPECT_TRUE(IsShown("CodePanel"));
}

TEST_F(SignInFailures, AStepThatMakesNoRequestLeavesNoLoadingPanel) {
    StartService();
    Boot();
    ASSERT_TRUE(WaitForSignInScreen());

    // Return on an empty field: the rule's message, nothing started.
    ASSERT_TRUE(Tap("EmailField"));
    PressReturn();
    // Checked without waiting for idle, so a panel that appeared even briefly after the key press
    // would be caught.
    EXPECT_FALSE(IsShown("LoadingPanel"));
    EXPECT_TRUE(IsShown("ValidationMessage"));
    EXPECT_EQ(TextOf("ValidationMessage"), English("LoginView EmailInputValidationMessage Failure"));

    // Offline: the settings refresh cannot run, so neither can the options request.
    world->SetOnline(false);
    ASSERT_TRUE(EnterText("EmailField", "maya.okafor@mail.example"));
    // Again checked at once: offline, the step ends inside EnterText with the alert already set.
    EXPECT_FALSE(IsShown("LoadingPanel"));
    EXPECT_EQ(TextOf("AlertMessage"), ApplicationManagerScript::NoConnectionMessage);
    EXPECT_TRUE(IsShown("LoginPanel"));
    EXPECT_EQ(ServiceRequests("RequestValidationCodeOptions"), 0u);

    // Back online; the account token gets lost before the send: no request, a message.
    world->SetOnline(true);
    ASSERT_TRUE(ReachTheDestinations());
    // Getting through this time has also cleared the alert left by the offline attempt.
    EXPECT_EQ(TextOf("AlertMessage"), "");
    // Without this code the send step has nothing to identify the account by. It shows the same
    // message as a send without an answer, so the request count of 0 below is what tells the two
    // apart.
    Login::Instance()->TempAccountCode.clear();
    ASSERT_TRUE(Tap("EmailDestinationButton"));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(TextOf("SendDestinationMessage"), SendMessage("Email", 20, "maya.okafor@mail.example"));
    EXPECT_EQ(ServiceRequests("SendValidationCode"), 0u);
}

TEST_F(SignInFailures, TheSettingsRefreshFailingShowsTheNoConnectionText) {
    StartService();
    Boot();
    ASSERT_TRUE(WaitForSignInScreen());
    // The stop comes after the sign-in screen is up, so the first call to fail is the settings
    // refresh that the email step makes before it asks for the options.
    service->Stop(); // reported online, but nobody answers
    ASSERT_TRUE(EnterText("EmailField", "maya.okafor@mail.example"));
    ASSERT_TRUE(WaitUntilIdle());
    // The same text as when offline, and not the RC20 message of a failed options request, which
    // shows that the step ended at the refresh.
    EXPECT_EQ(TextOf("AlertMessage"), ApplicationManagerScript::NoConnectionMessage);
    EXPECT_TRUE(log.Contains("Failure to call Azure."));
    EXPECT_TRUE(IsShown("LoginPanel"));
    EXPECT_FALSE(Stored("TempEmail"));
}

} // namespace
