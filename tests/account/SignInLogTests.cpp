// What the log says of a sign-in: never a code, token or key, and no contact data of the people on
// the account, whatever the answers look like.
#include "core/ApplicationManagerScript.h"
#include "entities/account/AccountEntity.h"
#include "entities/account/AccountLoginResponseEntity.h"
#include "entities/account/AccountValidationOptionsResponseEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "service/ServiceKeyCodec.h"
#include "tests/account/SignInWorld.h"
#include "tests/support/Garble.h"

using namespace Zorva;
using Zorva::Testing::SignInTest;

namespace {

// Debug lines written while it exists.
struct DebugLogGuard {
    // The level is shared by all logging, so create the guard before the steps whose debug lines
    // are wanted. The destructor sets Info whatever the level was before, and also runs when an
    // assert leaves the test early.
    DebugLogGuard() { Log::SetMinimumLevel(LogLevel::Debug); }
    ~DebugLogGuard() { Log::SetMinimumLevel(LogLevel::Info); }
};

// Looks in the first institution only and compares the name exactly. Null means no such account,
// so callers assert before they read. The result points at the record itself, not at a copy.
const Service::AccountRecord* SeedAccount(const Testing::TestService& service, const std::string& email) {
    for (const auto& account : service.Seed().Institutions.front().Accounts) {
        if (account.Username == email)
            return &account;
    }
    return nullptr;
}

// The contact data of the people on the account, as the service sends it: birthdays, phone numbers
// (shown and digits), street lines and postal codes, and the e-mail addresses of the others.
std::vector<std::string> ContactData(const Service::AccountRecord& account) {
    std::vector<std::string> data;
    // Leaves out missing values and those under four characters, because a very short text could
    // turn up in a log line by chance: "Apt" would be skipped, "55408" is kept.
    auto add = [&](const std::optional<std::string>& value) {
        if (value && value->size() >= 4)
            data.push_back(*value);
    };
    for (const auto& contact : account.Contacts) {
        add(contact.Birthday);
        // The account's own address is its username and is left out. A contact without an address
        // passes this test as well, and add then drops it.
        if (contact.Email != account.Username)
            add(contact.Email);
        for (const auto& phone : contact.Phones) {
            add(phone.PhoneNumber);
            add(phone.Digits);
        }
        for (const auto& address : contact.Addresses) {
            add(address.Street1);
            add(address.Street2);
            add(address.Street3);
            add(address.Postal);
        }
    }
    return data;
}

// Turns a log check into a comparison of lists: Keys, Tokens and Codes gather what must not
// appear, and LinesWith returns a hit for each text in each line. Expecting an empty list makes a
// failure print the leaked text with its line. There is no SetUp here, so a test can lower the log
// level before it starts the service.
struct SignInLog : SignInTest {
    // Each text, and the lines that hold it.
    std::vector<std::string> LinesWith(const std::vector<std::string>& texts, bool debugLinesToo = true) {
        std::vector<std::string> found;
        for (const auto& entry : log.Entries()) {
            // With debugLinesToo false, only lines above the debug level are searched.
            if (entry.Level == LogLevel::Debug && !debugLinesToo)
                continue;
            for (const auto& text : texts) {
                // An empty text would match every line, for example a token that is not stored
                // yet, so it is passed over. A list of empty texts therefore finds nothing, and
                // callers have to make sure they hold real values.
                if (!text.empty() && entry.Text.find(text) != std::string::npos)
                    found.push_back(text + " in: " + entry.Text);
            }
        }
        return found;
    }
    std::vector<std::string> Keys() const {
        const auto& demo = service->Demo();
        // The service key is looked for both plain and encoded, since the encoded form in a log
        // would give the key away too.
        return {demo.InitialAccessCode, demo.ServiceKey,
                Service::ServiceKeyCodec::Encode(demo.ServiceKey, demo.KeyShift)};
    }
    // The tokens this device holds once signed in.
    std::vector<std::string> Tokens() {
        auto* manager = ApplicationManagerScript::Instance();
        auto account = manager->GetPreference<std::shared_ptr<AccountEntity>>("Account", nullptr);
        // The access token entry is there even before a sign-in, when the account is null and adds
        // nothing.
        std::vector<std::string> tokens = {StoredText("AccessToken")};
        if (account) {
            tokens.push_back(account->Token);
            for (const auto& app : account->Apps)
                tokens.push_back(app.Token);
        }
        return tokens;
    }
    std::vector<std::string> Codes() const {
        std::vector<std::string> codes;
        // Position 3 of an outbox row is the code.
        for (const auto& message : Outbox())
            codes.push_back(message[3]);
        return codes;
    }
};

TEST_F(SignInLog, AWholeSignInAndTheNextStartLogNoSecretAndNoContactData) {
    StartService();
    Boot();
    ASSERT_TRUE(SignInByEmail("maya.okafor@mail.example"));
    // The store survives the restart, so home is reached again without a code being entered.
    Restart();
    ASSERT_TRUE(WaitForHome());
    // One such line comes from the sign-in and the second from the login at the next start.
    // Searching before the second is written would miss what that start logs.
    ASSERT_TRUE(RunUntil([&] { return log.Count("AzureCall Results: ResponseCode 0; 1 account") >= 2; }));

    const auto* account = SeedAccount(*service, "maya.okafor@mail.example");
    ASSERT_TRUE(account);
    auto contactData = ContactData(*account);
    // Guards against an empty search list, with which the check below would pass without looking
    // for anything.
    ASSERT_GE(contactData.size(), 10u);
    std::vector<std::string> secrets = Keys();
    for (auto list : {Tokens(), Codes()})
        secrets.insert(secrets.end(), list.begin(), list.end());
    // Three key forms, the access token, the account token, one app token and one code make seven.
    // Without a stored account the tokens would shrink to one.
    ASSERT_GE(secrets.size(), 7u);
    EXPECT_EQ(LinesWith(secrets), std::vector<std::string>{});
    EXPECT_EQ(LinesWith(contactData), std::vector<std::string>{});
    // The answers are there as digests.
    EXPECT_TRUE(log.Contains("AzureCall Results: ResponseCode 0; 1 phone destination; e-mail given; "
                             "account token given"));
    // Contacts may be named by their ids, which are not among the contact data searched for.
    EXPECT_TRUE(log.Contains("4 contacts (ContactId 20001, 20002, 20003, 20004)"));
}

TEST_F(SignInLog, AskedForDebugLinesShowTheAnswersButStillNoSecret) {
    // Comes before the service starts, so that debug lines from the first request on are searched
    // too.
    DebugLogGuard debug;
    StartService();
    Boot();
    ASSERT_TRUE(SignInByEmail("maya.okafor@mail.example"));
    const auto* account = SeedAccount(*service, "maya.okafor@mail.example");
    ASSERT_TRUE(account);
    std::vector<std::string> secrets = Keys();
    for (auto list : {Tokens(), Codes()})
        secrets.insert(secrets.end(), list.begin(), list.end());
    EXPECT_EQ(LinesWith(secrets), std::vector<std::string>{});
    // Contact data in no line: debug lines show it masked.
    EXPECT_EQ(LinesWith(ContactData(*account)), std::vector<std::string>{});
    // Also proves that debug lines were written at all; without them the empty lists above would
    // mean little.
    EXPECT_TRUE(log.Contains(R"("Email":"m***@mail.example")"));
    EXPECT_TRUE(log.Contains(R"("AccessToken":"[hidden]")"));
}

// Answers in the shape of the service's, full of secrets and contact data, served by a stand-in that
// damages them.
const std::string AccountToken = "G-acct-token-5Tq";
// Made-up texts that resemble nothing else in the log, so a hit can only come from the canned
// answers or from the preferences that WalkEveryStep fills with them.
const std::string AppToken = "G-app-token-8Wd";
const std::string AccessToken = "G-access-token-2Lm";
// Has to stay below the three tokens: objects at this level are initialised in the order they are
// defined, and the lists and answers copy the token texts.
const std::vector<std::string> GarbledSecrets = {AccountToken, AppToken, AccessToken};
// The birthday is given without its time part, so it is found both alone and inside
// "1984-03-12T00:00:00".
const std::vector<std::string> GarbledContactData = {
    "(612) 555-0147", "6125550147", "1984-03-12", "1428 Linden Avenue", "55408", "dan.okafor@mail.example"};

const std::string OptionsAnswer =
    R"({"HashedPhoneNumbers":[{"PhoneId":30001,"PhoneType":1,"PhoneNumber":"(612) 555-0147",)"
    R"("AcceptsTexts":true,"UnformattedPhoneNumber":"6125550147"}],"Email":"maya.okafor@mail.example",)"
    R"("ResponseCode":0,"ResponseMessage":"Found","AccountToken":")" +
    AccountToken + R"("})";
// The access token appears twice, the second time in AppSettings, a string that itself holds JSON
// with escaped quotes. Hiding only the outer member would leave that copy readable. The app token
// stands in two places as well.
const std::string LoginAnswer =
    R"({"Contacts":[{"ContactId":20001,"Birthday":"1984-03-12T00:00:00","Prefix":"Dr.","FirstName":"Maya",)"
    R"("MiddleName":null,"LastName":"Okafor","Suffix":null,"FullName":"Maya Okafor","FullNameWithPrefixSuffix":)"
    R"("Dr. Maya Okafor","Phones":[{"PhoneId":30001,"PhoneType":1,"PhoneNumber":"(612) 555-0147",)"
    R"("AcceptsTexts":true,"UnformattedPhoneNumber":"6125550147"}],"Addresses":[{"AddressId":31001,)"
    R"("AddressType":0,"IsDefault":true,"Street1":"1428 Linden Avenue","Street2":null,"Street3":null,)"
    R"("City":"Minneapolis","State":"MN","Postal":"55408","CountryCode":"US"}],)"
    R"("Email":"maya.okafor@mail.example","Relationships":[]},{"ContactId":20002,"Birthday":null,)"
    R"("Prefix":null,"FirstName":"Daniel","MiddleName":null,"LastName":"Okafor","Suffix":"Jr.","FullName":)"
    R"("Daniel Okafor","FullNameWithPrefixSuffix":"Daniel Okafor Jr.","Phones":[],"Addresses":[],)"
    R"("Email":"dan.okafor@mail.example","Relationships":[]}],)"
    R"("Accounts":[{"Id":10001,"Username":"maya.okafor@mail.example","Token":")" +
    AccountToken + R"(","Apps":[{"Id":7,"Token":")" + AppToken +
    R"(","Type":1}],"ContactId":20001,"MemberNumber":4600123,"HasMembership":true}],"Membership":null,)"
    R"("ResponseCode":0,"ResponseMessage":"Signed in","AccessToken":")" +
    AccessToken + R"(","ZorvaDetail":{"Id":7,"Token":")" + AppToken +
    R"(","DeviceUUID":null,"AppSettings":"{\"AccessToken\":\")" + AccessToken +
    R"(\"}","DeviceNickname":null,"AppVersion":null}})";

// Sends the four sign-in requests to the echo server, which gives back whatever Serve last stored.
// SetUp does not boot the application; the Reinstall in each round starts it, after Serve has set
// that round's answers.
struct GarbledSignIn : SignInLog {
    void SetUp() override {
        StartService({{"RequestValidationCodeOptions", echo.Url("/canned/options")},
                      {"SendValidationCode", echo.Url("/canned/send")},
                      {"VerifyValidationCode", echo.Url("/canned/verify")},
                      {"LoginByZorvaToken", echo.Url("/canned/login")}});
    }
    void Serve(const Testing::Garbling& garbling) {
        echo.SetCannedAnswer("options", garbling.Apply(OptionsAnswer));
        // The send step gets the full login answer too, so its reply also carries something to
        // leak.
        for (const char* name : {"send", "verify", "login"})
            echo.SetCannedAnswer(name, garbling.Apply(LoginAnswer));
    }
    // Every sign-in step once, through the screens as far as the answers allow and then directly.
    void WalkEveryStep() {
        ASSERT_TRUE(WaitForSignInScreen());
        ASSERT_TRUE(EnterText("EmailField", "maya.okafor@mail.example"));
        ASSERT_TRUE(WaitUntilIdle());
        // Damage may keep a panel from opening, so the screen steps are taken only as far as they
        // show.
        if (IsShown("DestinationsPanel")) {
            ASSERT_TRUE(Tap("EmailDestinationButton"));
            ASSERT_TRUE(WaitUntilIdle());
        }
        if (IsShown("CodePanel")) {
            ASSERT_TRUE(EnterText("CodeField", "ABC123"));
            // The result is not asserted, because a damaged answer may end in a message or at home
            // and both are fine here.
            RunUntil([&] {
                return !IsShown("LoadingPanel") || world->runtime.Scenes().IsLoaded("LoggedInHomeMenu");
            });
        }
        auto* controller = MainViewManagerScript::Instance();
        ASSERT_TRUE(controller);
        // The token login refuses locally when no account or token is stored, so both are set here
        // in case the screens stored none.
        controller->SetPreference("AccessToken", AccessToken);
        auto account = std::make_shared<AccountEntity>();
        account->Username = "maya.okafor@mail.example";
        account->Token = AccountToken;
        controller->SetPreference("Account", account);
        int answered = 0;
        // Ignores the answer and takes any type of it; only the fact that a call came back counts.
        auto count = [&answered](auto) { ++answered; };
        controller->SubmitEmailForValidationOptions("maya.okafor@mail.example", count);
        controller->SendValidationCode("maya.okafor@mail.example", AccountToken, "maya.okafor@mail.example",
                                       "", count);
        controller->VerifyValidationCode("maya.okafor@mail.example", AccountToken, "ABC123", count);
        controller->LoginByZorvaToken(count);
        // Every call has to report back however damaged its answer is; one that stays silent fails
        // here.
        ASSERT_TRUE(RunUntil([&] { return answered == 4; }));
        world->Frames(5);
    }
};

TEST_F(GarbledSignIn, NoDamagedAnswerPutsASecretOrContactDataInTheLog) {
    for (const auto& garbling : Testing::Garblings()) {
        SCOPED_TRACE(garbling.Name);
        Serve(garbling);
        // Cleared before the application starts again, so a hit belongs to the damage named in the
        // trace.
        log.Clear();
        Reinstall();
        WalkEveryStep();
        // The empty lists below prove nothing unless the canned login was really asked for.
        EXPECT_GE(echo.CountReceived("POST", "/canned/login"), 1u);
        EXPECT_EQ(LinesWith(GarbledSecrets), std::vector<std::string>{});
        EXPECT_EQ(LinesWith(GarbledContactData), std::vector<std::string>{});
        EXPECT_EQ(LinesWith(Keys()), std::vector<std::string>{});
    }
}

TEST_F(GarbledSignIn, DebugLinesOfDamagedAnswersHideTheirSecrets) {
    // Damage that keeps the member names: the names still tell what to hide.
    DebugLogGuard debug;
    for (const auto& garbling : Testing::Garblings()) {
        // Made a std::string so that the characters are compared.
        if (std::string(garbling.Name) == "every 37th byte a quote")
            continue; // may turn any text into a member name
        SCOPED_TRACE(garbling.Name);
        Serve(garbling);
        log.Clear();
        Reinstall();
        WalkEveryStep();
        EXPECT_EQ(LinesWith(GarbledSecrets), std::vector<std::string>{});
        EXPECT_EQ(LinesWith(Keys()), std::vector<std::string>{});
        // Contact data is searched for above the debug level only, unlike the tokens and keys,
        // which no line may hold.
        EXPECT_EQ(LinesWith(GarbledContactData, false), std::vector<std::string>{});
    }
}

} // namespace
