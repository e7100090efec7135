// Signing in through the screens, against the local service.
#include "account/Login.h"
#include "core/ApplicationManagerScript.h"
#include "core/ColorTypes.h"
#include "core/Terms.h"
#include "entities/account/AccountEntity.h"
#include "entities/account/AccountLoginResponseEntity.h"
#include "entities/account/ContactEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"
#include "platform/json/ParameterDictionary.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "tests/account/SignInWorld.h"

#include <httplib.h>

using namespace Zorva;
using Zorva::Testing::SignInTest;

namespace {

// Drives the sign-in screens as a user would, by typing, tapping and pressing Return, and checks
// what is shown, stored, asked of the service, logged and played. SetUp starts the service before
// the application boots; a test then waits for the sign-in screen or lets SignInByEmail pass
// through it. A full pass goes from the e-mail entry to the choice of destinations, then to the
// code entry and home, with the code read from the service's outbox. Steps that ask the service
// need WaitUntilIdle or WaitForHome before their results can be checked.
struct SignInFlow : SignInTest {
    void SetUp() override {
        StartService();
        Boot();
    }
    ApplicationManagerScript& Manager() { return *ApplicationManagerScript::Instance(); }
    // Null is the fallback, so check the result before reading through it wherever the sign-in may
    // not have stored an account.
    std::shared_ptr<AccountEntity> StoredAccount() {
        return Manager().GetPreference<std::shared_ptr<AccountEntity>>("Account", nullptr);
    }
    // An object that is not found gives null, so a check that reads straight through the result
    // relies on its screen being up.
    InputField* Field(const std::string& name) {
        GameObject* object = Find(name);
        return object ? object->GetComponent<InputField>() : nullptr;
    }
    // No log line holds any of these secrets.
    void ExpectNotLogged(const std::vector<std::string>& secrets) {
        for (const auto& entry : log.Entries()) {
            for (const auto& secret : secrets) {
                // An empty text is found at position 0 of every line, so an empty secret would
                // blame innocent lines. The assert leaves only this helper; the calling test goes
                // on.
                ASSERT_FALSE(secret.empty());
                EXPECT_EQ(entry.Text.find(secret), std::string::npos) << entry.Text;
            }
        }
    }
};

TEST_F(SignInFlow, ByEmailFromAFreshInstall) {
    ASSERT_TRUE(WaitForSignInScreen());
    // Nothing stored: login by token refuses locally, is reported, and the service is not asked.
    EXPECT_EQ(ServiceRequests("LoginByZorvaToken"), 0u);
    // The whole list is compared, so a second report or a different text fails too.
    EXPECT_EQ(analytics.Tracked,
              std::vector<std::string>{"Login attempt error: Failed to find account or token"});
    EXPECT_EQ(TextOf("VersionInfo"), "Official " + StoredText("Version"));
    EXPECT_FALSE(IsShown("LoadingPanel"));
    // Type names no field, so the text typed below reaches this field only because it has the
    // focus.
    EXPECT_TRUE(Field("EmailField")->IsFocused());
    EXPECT_FALSE(IsInteractable("SubmitEmailButton"));

    // Typed in mixed case: the rule accepts it and the service finds the account.
    Type("Maya.Okafor@Mail");
    // "Maya.Okafor@Mail" has no dot after the @, so the rule still refuses it at this point.
    EXPECT_TRUE(IsShown("ValidationMessage"));
    EXPECT_EQ(TextOf("ValidationMessage"), English("LoginView EmailInputValidationMessage Failure"));
    Type(".Example");
    EXPECT_FALSE(IsShown("ValidationMessage"));
    ASSERT_TRUE(IsInteractable("SubmitEmailButton"));
    ASSERT_TRUE(Tap("SubmitEmailButton"));
    // Checked before the wait, because the panel shows while the request is under way.
    EXPECT_TRUE(IsShown("LoadingPanel"));
    ASSERT_TRUE(WaitUntilIdle());

    ASSERT_TRUE(IsShown("DestinationsPanel")) << TextOf("AlertMessage");
    // Sent as typed; the settings were asked for again with it first.
    EXPECT_TRUE(log.Contains(R"(Params: {"Email":"M***@Mail.Example"})"));
    // One request comes from the start of the application and one from submitting the address.
    EXPECT_EQ(ServiceRequests("InitialZorvaData"), 2u);
    EXPECT_FALSE(IsShown("LoginPanel"));
    // The address is shown in lower case although it was typed in mixed case, so this is not the
    // typed text.
    EXPECT_EQ(TextOf("EmailDestinationButton"), "Send to maya.okafor@mail.example");
    EXPECT_EQ(TextOf("PhoneDestinationButton1"), "Text to (###) ###-0147");
    EXPECT_FALSE(Find("PhoneDestinationButton2"));
    EXPECT_EQ(StoredText("TempEmail"), "maya.okafor@mail.example");
    // Copied now because the entry is gone from the store after the sign-in, while the log check
    // at the end still needs the value.
    std::string accountToken = StoredText("TempAccountCode");
    ASSERT_FALSE(accountToken.empty());
    EXPECT_NE(world->Store->Get("TempAccountCode"), accountToken); // sealed in the store
    EXPECT_TRUE(IsShown("AlreadyHaveCodeButton"));

    ASSERT_TRUE(Tap("EmailDestinationButton"));
    ASSERT_TRUE(WaitUntilIdle());
    // The expected text is built from the term for result 0 with the destination filled in, so a
    // change of wording in the term files does not break the test.
    EXPECT_EQ(TextOf("SendDestinationMessage"),
              ReplacePlaceholder(English("LoginView SendValidation Email RC0"), "{Destination}",
                                 "maya.okafor@mail.example"));
    EXPECT_EQ(Find("SendDestinationMessage")->GetComponent<Image>()->GetColor(),
              ColorOf(ColorTypes::Success));
    ASSERT_TRUE(IsShown("CodePanel"));
    EXPECT_FALSE(IsShown("AlreadyHaveCodeButton"));
    EXPECT_TRUE(Field("CodeField")->IsFocused());
    EXPECT_FALSE(IsInteractable("SubmitCodeButton"));

    // The outbox stands in for the mailbox: the code is read where the service put it.
    std::string code = OutboxCode("maya.okafor@mail.example");
    ASSERT_EQ(code.size(), 6u);
    Type(code);
    EXPECT_TRUE(IsInteractable("SubmitCodeButton"));
    // The e-mail went off by a tap on its button; the code goes by the Return key, so both ways of
    // submitting are used.
    PressReturn();
    ASSERT_TRUE(WaitForHome()) << TextOf("CodeMessage");
    EXPECT_EQ(Login::Instance(), nullptr);

    auto account = StoredAccount();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->Username, "maya.okafor@mail.example");
    EXPECT_FALSE(account->Token.IsEmpty());
    std::string accessToken = StoredText("AccessToken");
    EXPECT_FALSE(accessToken.empty());
    // The fallback -1 tells a status that was never stored from a stored 0.
    EXPECT_EQ(Manager().GetPreference<int>("MembershipStatus", -1), 0);
    EXPECT_EQ(Manager().GetPreference<std::vector<ContactEntity>>("Contacts").size(), 4u);
    EXPECT_FALSE(Stored("TempEmail"));
    EXPECT_FALSE(Stored("TempAccountCode"));

    // The log-in sound with the e-mail, a click for the destination and one for the code.
    EXPECT_EQ(audio.OneShotNames(), (std::vector<std::string>{"login", "button-click", "button-click"}));
    for (const auto& play : audio.Plays())
        EXPECT_FLOAT_EQ(play.Volume, 0.3f);
    // Covers the token from before the code was accepted as well as the two that the device keeps
    // afterwards.
    ExpectNotLogged({accountToken, account->Token, accessToken});
}

// Sets the stored text against a fresh answer from the same service, character for character, so a
// null that is dropped or a member that moves on the way through the entities shows up.
TEST_F(SignInFlow, TheStoredRecordsKeepTheServicesNulls) {
    // Maya's husband has no prefix or middle name and her address no third street line: the service
    // writes those as null.
    ASSERT_TRUE(SignInByEmail("maya.okafor@mail.example"));
    auto account = StoredAccount();
    ASSERT_TRUE(account);

    // What the service answers for this device now, as it answered the sign-in.
    ParameterDictionary parameters;
    // Account name and tokens come from the store, so the direct request speaks for the account
    // that has just signed in.
    parameters.Set("Email", account->Username);
    parameters.Set("AccountToken", account->Token);
    parameters.Set("AppToken", StoredText("AccessToken"));
    auto client = service->Client();
    // Goes to the service without the application, which leaves the stored records as the sign-in
    // wrote them.
    auto result = client->Post("/api/LoginByZorvaToken?code=" + service->Demo().ServiceKey,
                               parameters.ToJson(), "application/json");
    // The result is tested first, because without a response there is no status to read.
    ASSERT_TRUE(result && result->status == 200);
    auto wire = JsonValue::Parse(result->body);
    ASSERT_TRUE(wire) << result->body;
    const std::string contacts = wire.Value.Find("Contacts")->ToString();
    // Makes sure the answer really holds nulls; otherwise the equality below would say nothing
    // about them.
    ASSERT_NE(contacts.find(R"("MiddleName":null)"), std::string::npos) << contacts;
    ASSERT_NE(contacts.find(R"("Street3":null)"), std::string::npos) << contacts;

    // Stored exactly as received, and written back the same.
    EXPECT_EQ(StoredText("Contacts"), contacts);
    // The device keeps a single account, the first in the answer's list.
    EXPECT_EQ(StoredText("Account"), wire.Value.Find("Accounts")->AsArray().at(0).ToString());
    EXPECT_EQ(StoredText("Membership"), wire.Value.Find("Membership")->ToString());
    // Reads the answer into the entity and writes it out again. If reading failed, the empty
    // fallback would be written instead and the comparison would fail.
    auto answer = FromJsonOr<AccountLoginResponseEntity>(result->body, {}, "login answer");
    EXPECT_EQ(ToJson(answer), wire.Value.ToString());
}

TEST_F(SignInFlow, ByTextMessageToTheSecondOfTwoPhones) {
    ASSERT_TRUE(WaitForSignInScreen());
    // EnterText submits as well, which is why no tap on the button follows.
    ASSERT_TRUE(EnterText("EmailField", "lucas.ferreira@mail.example"));
    ASSERT_TRUE(WaitUntilIdle());
    ASSERT_TRUE(IsShown("DestinationsPanel")) << TextOf("AlertMessage");
    // The e-mail first, then the numbers as the service listed them.
    EXPECT_EQ(TextOf("EmailDestinationButton"), "Send to lucas.ferreira@mail.example");
    EXPECT_EQ(TextOf("PhoneDestinationButton1"), "Text to (###) ###-0133");
    EXPECT_EQ(TextOf("PhoneDestinationButton2"), "Text to (###) ###-0176");
    EXPECT_FALSE(Find("PhoneDestinationButton3"));

    ASSERT_TRUE(Tap("PhoneDestinationButton2"));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(
        TextOf("SendDestinationMessage"),
        ReplacePlaceholder(English("LoginView SendValidation Text RC0"), "{Destination}", "(###) ###-0176"));
    ASSERT_TRUE(IsShown("CodePanel"));
    auto outbox = Outbox();
    // Guards the indexing below.
    ASSERT_FALSE(outbox.empty());
    // A row is read by position: 0 is the account, 1 the kind of destination, 2 the destination
    // and 3 the code.
    EXPECT_EQ(outbox[0][0], "lucas.ferreira@mail.example");
    EXPECT_EQ(outbox[0][1], "Phone");
    // The last four digits tell the second phone, 0176, from the first, 0133.
    EXPECT_NE(outbox[0][2].find("0176"), std::string::npos) << outbox[0][2];

    ASSERT_TRUE(EnterText("CodeField", outbox[0][3]));
    ASSERT_TRUE(WaitForHome()) << TextOf("CodeMessage");
    EXPECT_EQ(StoredAccount()->Username, "lucas.ferreira@mail.example");
    EXPECT_EQ(Manager().GetPreference<int>("MembershipStatus", -1), 0);
}

TEST_F(SignInFlow, TheStoredMembershipStatusFollowsTheAccount) {
    const std::pair<const char*, int> cases[] = {
        {"walt.haverford@mail.example", 80}, // expired
        {"priya.raman@mail.example", 99},    // a guest: no membership
    };
    for (const auto& [email, status] : cases) {
        SCOPED_TRACE(email);
        // Each account starts from a fresh install, so the status left by the one before cannot
        // pass for its own.
        Reinstall();
        ASSERT_TRUE(SignInByEmail(email));
        EXPECT_EQ(Manager().GetPreference<int>("MembershipStatus", -1), status);
        // Compares two truths: for status 99 the stored membership must be the text "null", and
        // for 80 it must be something else. The empty fallback keeps a missing entry from counting
        // as "null".
        EXPECT_EQ(Manager().GetPreference<std::string>("Membership", "") == "null", status == 99);
    }
}

TEST_F(SignInFlow, AWrongCodeAndThenAnExpiredOneKeepTheCodeEntryOpen) {
    ASSERT_TRUE(WaitForSignInScreen());
    ASSERT_TRUE(EnterText("EmailField", "maya.okafor@mail.example"));
    ASSERT_TRUE(WaitUntilIdle());
    ASSERT_TRUE(Tap("EmailDestinationButton"));
    ASSERT_TRUE(WaitUntilIdle());
    std::string code = OutboxCode("maya.okafor@mail.example");
    ASSERT_FALSE(code.empty());

    // Typed in lower case, shown and sent in upper case; wrong, so the entry stays.
    ASSERT_TRUE(Tap("CodeField"));
    Type("ab12");
    EXPECT_EQ(Field("CodeField")->GetText(), "AB12");
    PressReturn();
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_TRUE(log.Contains(R"("ValidationCode":"[hidden]")")); // a one-time code is never logged
    EXPECT_FALSE(log.Contains("AB12"));
    EXPECT_EQ(TextOf("CodeMessage"), English("LoginView SubmitCode RC2"));
    EXPECT_TRUE(IsShown("CodePanel"));

    // The right code, too late.
    service->AdvanceClock(std::chrono::minutes(11));
    // The very code that was sent now gives RC1, whereas the wrong one gave RC2: late and wrong
    // are told apart.
    ASSERT_TRUE(EnterText("CodeField", code));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(TextOf("CodeMessage"), English("LoginView SubmitCode RC1"));
    EXPECT_TRUE(IsShown("CodePanel"));
    // A few more frames give a scene change time to happen, so that still being on Login means
    // something.
    world->Frames(10);
    EXPECT_TRUE(world->runtime.Scenes().IsLoaded("Login"));
    EXPECT_FALSE(Stored("AccessToken"));
    EXPECT_FALSE(Stored("Account"));
}

TEST_F(SignInFlow, AnUnknownAddressStaysOnTheEmailEntryWithTheServicesAnswer) {
    ASSERT_TRUE(WaitForSignInScreen());
    ASSERT_TRUE(EnterText("EmailField", "nobody@mail.example"));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(TextOf("AlertMessage"), English("LoginView SubmitEmailForValidation RC4"));
    EXPECT_TRUE(IsShown("LoginPanel"));
    EXPECT_FALSE(IsShown("DestinationsPanel"));
    // A refused address leaves neither of the two temporary entries that an accepted one stores.
    EXPECT_FALSE(Stored("TempEmail"));
    EXPECT_FALSE(Stored("TempAccountCode"));

    // Another address from there on clears the alert and goes ahead; changing account comes back.
    ASSERT_TRUE(EnterText("EmailField", "priya.raman@mail.example"));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(TextOf("AlertMessage"), "");
    ASSERT_TRUE(IsShown("DestinationsPanel"));
    ASSERT_TRUE(Tap("ChangeAccountButton"));
    EXPECT_TRUE(IsShown("LoginPanel"));
    EXPECT_TRUE(IsShown("AlreadyHaveCodeButton"));
    EXPECT_FALSE(IsShown("DestinationsPanel"));
    EXPECT_FALSE(IsShown("CodePanel"));
}

} // namespace
