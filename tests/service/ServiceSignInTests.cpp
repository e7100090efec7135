/*
 * Signs in to a running service over HTTP the way the app does and checks the answers, the
 * messages sent, the log and the stored data. The calls build on one another: the options answer
 * gives a token that sending and verifying a code need, and verifying gives the account token and
 * app token that a later silent login needs together. Each test starts its own TestService, while
 * SignInDriver makes the calls and reads sent codes from the service's outbox. Sign-in refusals
 * come as a ResponseCode in the JSON answer; a bad service key or body is refused by HTTP status
 * instead. Time limits are tested by moving the service's clock, not by waiting.
 */
#include "service/AccountStore.h"
#include "service/SecretToken.h"
#include "service/ServiceStore.h"
#include "tests/service/SignInDriver.h"
#include "tests/service/TestService.h"

#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Zorva::Testing {
namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

// Accounts of the demo seed, picked for their differences: Maya has a membership running to 2030
// and one phone that takes texts, Walter's membership ended in 2023, Priya has none, and Lucas has
// two phones that take texts and a work line that does not. Changing these records in the seed
// changes the values expected below.
constexpr const char* Maya = "maya.okafor@mail.example";
constexpr const char* Walter = "walt.haverford@mail.example";
constexpr const char* Priya = "priya.raman@mail.example";
constexpr const char* Lucas = "lucas.ferreira@mail.example";

// ordered_json keeps fields in the order they arrived, so comparing this list with an expected one
// checks the order of the fields as well as their names.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

// The same token with its first character changed.
std::string Altered(std::string token) {
    // Swapping to 'A' or 'B' gives a different token of the same length and alphabet: "Axyz"
    // becomes "Bxyz" and "Qxyz" becomes "Axyz". The token must not be empty, as its first
    // character is overwritten.
    token[0] = token[0] == 'A' ? 'B' : 'A';
    return token;
}

// Searches each log line for each secret as plain text. A failed ASSERT leaves only this helper;
// the calling test goes on.
void ExpectNoSecretsLogged(const TestService& service, const std::vector<std::string>& secrets) {
    for (const std::string& line : service.LogLines()) {
        for (const std::string& secret : secrets) {
            // An empty string is found at position 0 of any line, so a token that was not issued
            // would look like a leak. Stopping here names the real cause.
            ASSERT_FALSE(secret.empty());
            EXPECT_EQ(line.find(secret), std::string::npos) << "\"" << line << "\" shows a secret";
        }
    }
}

// Follows one sign-in through its four calls, passing the options token to Send and Verify and the
// two tokens from Verify to LoginByToken. The field lists are compared in order, so adding,
// dropping or moving a field in an answer means changing them here.
TEST(ServiceSignIn, ByEmailFromOptionsToTheWholeProfile) {
    TestService service;
    SignInDriver app(service);

    // The address as typed: blanks around it, any case.
    const Json options = app.Options("  Maya.Okafor@MAIL.example ");
    EXPECT_EQ(Keys(options), (std::vector<std::string>{"HashedPhoneNumbers", "Email", "ResponseCode",
                                                       "ResponseMessage", "AccountToken"}));
    EXPECT_EQ(options["ResponseCode"], 0);
    // The address comes back trimmed and in lower case, whatever way it was typed.
    EXPECT_EQ(options["Email"], Maya);
    const std::string token = options["AccountToken"];
    // 43 characters of the URL-safe Base64 alphabet are what 32 bytes take without padding: 256
    // bits at 6 bits a character is 42.7, rounded up.
    EXPECT_EQ(token.size(), 43u);
    EXPECT_EQ(token.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    // Only the holder's number that takes texts, and only its last digits.
    EXPECT_EQ(
        options["HashedPhoneNumbers"],
        Json::parse(R"([{"PhoneId":30001,"PhoneType":1,"PhoneNumber":"(###) ###-0147","AcceptsTexts":true,
                               "UnformattedPhoneNumber":"0147"}])"));

    // With an e-mail address and an empty phone, the code goes by e-mail. The answer has the same
    // fields as the one from Verify, so the app can read both as one type.
    const Json sent = app.Send(Maya, token, Maya, "");
    EXPECT_EQ(Keys(sent), (std::vector<std::string>{"Contacts", "Accounts", "Membership", "ResponseCode",
                                                    "ResponseMessage", "AccessToken", "ZorvaDetail"}));
    EXPECT_EQ(sent["ResponseCode"], 0);
    // The answer to Send has no field for the code, so the test takes it from the message in the
    // outbox.
    const Json message = app.LatestMessage(Maya);
    EXPECT_EQ(message["Kind"], "Email");
    EXPECT_EQ(message["Destination"], Maya);
    EXPECT_EQ(message["AppClientId"], 46);
    const std::string code = message["Code"];
    ASSERT_EQ(code.size(), 6u);
    EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos);
    // The 'Z' at the end marks the time as UTC.
    EXPECT_EQ(std::string(message["Time"]).back(), 'Z');

    const Json answer = app.Verify(Maya, token, code);
    ASSERT_EQ(answer["ResponseCode"], 0) << answer.dump();
    EXPECT_EQ(Keys(answer), Keys(sent));
    const std::string accessToken = answer["AccessToken"];
    EXPECT_EQ(accessToken.size(), 43u);

    ASSERT_EQ(answer["Accounts"].size(), 1u);
    const Json& account = answer["Accounts"][0];
    EXPECT_EQ(Keys(account), (std::vector<std::string>{"Id", "Username", "Token", "Apps", "ContactId",
                                                       "MemberNumber", "HasMembership"}));
    EXPECT_EQ(account["Id"], 10001);
    EXPECT_EQ(account["Username"], Maya);
    EXPECT_EQ(account["ContactId"], 20001);
    EXPECT_EQ(account["MemberNumber"], 4600123);
    EXPECT_EQ(account["HasMembership"], true);
    const std::string accountToken = account["Token"];
    EXPECT_EQ(accountToken.size(), 43u);
    // Three separate tokens are in play: one for the options step, one for the account and one for
    // the app. Reusing one for another would let a single leaked token do the work of two.
    EXPECT_NE(accountToken, accessToken);
    EXPECT_NE(accountToken, token);
    // This device's registration is the first card app entry and carries the app token.
    const Json& apps = account["Apps"];
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(Keys(apps[0]), (std::vector<std::string>{"Id", "Token", "Type"}));
    EXPECT_EQ(apps[0]["Type"], 1);
    // The app token appears in three places that must agree: AccessToken, the first Apps entry and
    // ZorvaDetail. The seeded entry 40001 is listed with a null token.
    EXPECT_EQ(apps[0]["Token"], accessToken);
    EXPECT_EQ(apps[1], Json::parse(R"({"Id":40001,"Token":null,"Type":0})"));
    // Built field by field because the id is given by the service at sign-in. A field without a
    // value is sent as null rather than left out.
    EXPECT_EQ(answer["ZorvaDetail"], (Json{{"Id", apps[0]["Id"]},
                                           {"Token", accessToken},
                                           {"DeviceUUID", nullptr},
                                           {"AppSettings", nullptr},
                                           {"DeviceNickname", nullptr},
                                           {"AppVersion", nullptr}}));

    const Json& contacts = answer["Contacts"];
    // There are four contacts but three members below, so Contacts is not simply the membership's
    // list of people.
    ASSERT_EQ(contacts.size(), 4u);
    EXPECT_EQ(Keys(contacts[0]),
              (std::vector<std::string>{"ContactId", "Birthday", "Prefix", "FirstName", "MiddleName",
                                        "LastName", "Suffix", "FullName", "FullNameWithPrefixSuffix",
                                        "Phones", "Addresses", "Email", "Relationships"}));
    EXPECT_EQ(contacts[0]["ContactId"], 20001);
    EXPECT_EQ(contacts[0]["Birthday"], "1984-03-12T00:00:00");
    EXPECT_EQ(contacts[0]["FullName"], "Maya Okafor");
    // The long form adds the prefix and suffix that exist and leaves no stray blank for a null
    // one: this contact has a prefix and no suffix, the next one a suffix and no prefix.
    EXPECT_EQ(contacts[0]["FullNameWithPrefixSuffix"], "Dr. Maya Okafor");
    EXPECT_EQ(contacts[0]["Suffix"], nullptr);
    EXPECT_EQ(contacts[1]["FullNameWithPrefixSuffix"], "Daniel Okafor Jr.");
    // Once signed in, the phones come in full, even the one that takes no texts. Before that, the
    // options answer showed four digits of the other phone and left this one out.
    EXPECT_EQ(
        contacts[0]["Phones"][1],
        Json::parse(R"({"PhoneId":30002,"PhoneType":0,"PhoneNumber":"(612) 555-0190","AcceptsTexts":false,
                              "UnformattedPhoneNumber":"6125550190"})"));
    EXPECT_EQ(Keys(contacts[0]["Addresses"][0]),
              (std::vector<std::string>{"AddressId", "AddressType", "IsDefault", "Street1", "Street2",
                                        "Street3", "City", "State", "Postal", "CountryCode"}));
    EXPECT_EQ(contacts[0]["Relationships"][0],
              Json::parse(R"({"Id":32001,"RealationshipType":1,"ContactId":20002})"));
    // A contact without phones has an empty array, not null, so a reader can loop over it without
    // a check.
    EXPECT_EQ(contacts[2]["Phones"], Json::array());

    const Json& membership = answer["Membership"];
    EXPECT_EQ(Keys(membership), (std::vector<std::string>{"Id", "MemberNumber", "Members", "MembershipType",
                                                          "MembershipStatus", "ExpirationDate", "IsActive"}));
    // The member number is text here but a number in the account entry above; the two forms are
    // part of the answer's format.
    EXPECT_EQ(membership["MemberNumber"], "4600123");
    EXPECT_EQ(membership["MembershipStatus"], 0);
    EXPECT_EQ(membership["ExpirationDate"], "2030-06-30T00:00:00");
    EXPECT_EQ(membership["IsActive"], true);
    EXPECT_EQ(membership["MembershipType"],
              Json::parse(R"({"SKU":"MEM-FAMPLUS-1Y","MembershipTypeId":3,"MembershipAttendanceLimit":6,
                              "Description":"Family Plus"})"));
    ASSERT_EQ(membership["Members"].size(), 3u);
    EXPECT_EQ(Keys(membership["Members"][0]),
              (std::vector<std::string>{"MemberType", "ContactId", "Barcode", "Roles"}));
    EXPECT_EQ(membership["Members"][2]["MemberType"], 2);
    EXPECT_EQ(membership["Members"][2]["ContactId"], 20004);

    // Later starts sign in silently with the stored tokens and get the same profile.
    const Json again = app.LoginByToken(Maya, accountToken, accessToken);
    ASSERT_EQ(again["ResponseCode"], 0) << again.dump();
    // The silent login hands back the tokens it was given instead of issuing new ones, so those
    // the app has stored stay in use.
    EXPECT_EQ(again["AccessToken"], accessToken);
    EXPECT_EQ(again["Accounts"][0]["Token"], accountToken);
    EXPECT_EQ(again["Contacts"], answer["Contacts"]);
    EXPECT_EQ(again["Membership"], answer["Membership"]);
    EXPECT_EQ(again["ZorvaDetail"], answer["ZorvaDetail"]);

    bool logged = false;
    for (const std::string& line : service.LogLines()) {
        // The whole line must match, which proves that the log names the account by its id and
        // shows neither address nor code. The |= keeps an earlier match while the loop runs on.
        logged |= line == "Outbox: code sent to e-mail of account 10001";
    }
    EXPECT_TRUE(logged);
    ExpectNoSecretsLogged(service, {code, token, accessToken, accountToken});
}

// Shows how a phone destination is matched: by the four digits the options revealed, or by the
// number in full in various spellings.
TEST(ServiceSignIn, ByTextMessageToAPhoneOfTheAccount) {
    TestService service;
    SignInDriver app(service);
    const Json options = app.Options(Lucas);
    ASSERT_EQ(options["ResponseCode"], 0);
    // Both mobiles in the account's order; the work line takes no texts.
    const Json& phones = options["HashedPhoneNumbers"];
    ASSERT_EQ(phones.size(), 2u);
    EXPECT_EQ(phones[0]["UnformattedPhoneNumber"], "0133");
    EXPECT_EQ(phones[1]["UnformattedPhoneNumber"], "0176");
    EXPECT_EQ(phones[1]["PhoneNumber"], "(###) ###-0176");
    const std::string token = options["AccountToken"];

    struct Case {
        const char* Name;
        std::string Phone;
        int ResponseCode;
    };
    // The order matters: the two accepted sends come last, so the latest message is the one to
    // 0176. Code 7 means the digits name no phone on offer, and 3 that the account's own phone
    // takes no texts. The work line gets 7 for its last four digits, which the options did not
    // reveal, and 3 only when written in full.
    const Case cases[] = {
        {"another number", "0199", 7},
        {"another number in full", "(612) 555-0147", 7},
        {"too few digits to name one", "76", 7},
        {"the work line, not revealed", "0101", 7},
        {"the work line in full", "952-555-0101", 3},
        {"a number in full", "+1 952 555 0133", 0},
        {"as revealed", "0176", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Json sent = app.Send(Lucas, token, "", c.Phone);
        EXPECT_EQ(sent["ResponseCode"], c.ResponseCode) << sent.dump();
        // Even an accepted send gives away no account and no app token; those come with a verified
        // code.
        EXPECT_EQ(sent["Accounts"], Json::array());
        EXPECT_EQ(sent["AccessToken"], nullptr);
    }
    const Json message = app.LatestMessage(Lucas);
    EXPECT_EQ(message["Kind"], "Phone");
    // Four digits were enough to pick the phone, and the message goes to the full number on
    // record.
    EXPECT_EQ(message["Destination"], "(952) 555-0176");
    // Seven sends were tried and two accepted, so two messages prove that the other five were
    // stopped before the outbox.
    EXPECT_EQ(app.Outbox().size(), 2u) << "refused destinations get nothing";

    const Json answer = app.Verify(Lucas, token, message["Code"]);
    EXPECT_EQ(answer["ResponseCode"], 0) << answer.dump();
    EXPECT_EQ(answer["Accounts"][0]["Username"], Lucas);
    bool logged = false;
    for (const std::string& line : service.LogLines()) {
        logged |= line == "Outbox: code sent to phone of account 10004";
    }
    EXPECT_TRUE(logged);
    ExpectNoSecretsLogged(service,
                          {message["Code"], token, answer["AccessToken"], answer["Accounts"][0]["Token"]});
}

// Tries the ten-minute limit on both sides: a code 10 min 1 s old is refused with 1, and one 9 min
// 50 s old still works.
TEST(ServiceSignIn, CodesExpireAfterTenMinutesAndServeOnce) {
    TestService service;
    SignInDriver app(service);
    const std::string token = app.Options(Maya)["AccountToken"];

    const std::string stale = app.SendAndRead(Maya, token, Maya, "");
    service.AdvanceClock(10min + 1s);
    EXPECT_EQ(app.Verify(Maya, token, stale)["ResponseCode"], 1);

    // A new code replaces the one before it.
    const std::string first = app.SendAndRead(Maya, token, Maya, "");
    const std::string code = app.SendAndRead(Maya, token, Maya, "");
    // Two six-digit codes can turn out the same by chance. The older one would then sign in
    // rightly, so the check is made only when they differ.
    if (first != code) {
        // This try counts as a wrong guess at the newer code. One miss does not spend it, so it
        // can still sign in below.
        EXPECT_EQ(app.Verify(Maya, token, first)["ResponseCode"], 2);
    }
    service.AdvanceClock(9min + 50s);
    EXPECT_EQ(app.Verify(Maya, token, code)["ResponseCode"], 0);
    EXPECT_EQ(app.Verify(Maya, token, code)["ResponseCode"], 1) << "a code signs in once";

    // The options token carries a sign-in through a day, then a new one must be asked for.
    service.AdvanceClock(24h);
    // The token is now 24 h 19 min 51 s old, from the three clock steps added up. Code 5 refuses
    // the token itself, before any message is sent.
    EXPECT_EQ(app.Send(Maya, token, Maya, "")["ResponseCode"], 5);
}

TEST(ServiceSignIn, WrongCodesAnswerTwoUntilTheCodeIsSpent) {
    TestService service;
    SignInDriver app(service);
    const std::string token = app.Options(Priya)["AccountToken"];
    // With no code sent the answer is 2, the same as for a wrong code, not the 1 of an expired or
    // spent one.
    EXPECT_EQ(app.Verify(Priya, token, "123456")["ResponseCode"], 2) << "no code sent yet";
    const std::string code = app.SendAndRead(Priya, token, Priya, "");
    // Picks a guess sure to be wrong: "000000", unless that happens to be the code, then "000001".
    const std::string wrong = code == "000000" ? "000001" : "000000";
    // The fifth miss still answers 2 and spends the code, so the right code on the sixth try gets
    // 1.
    for (int attempt = 0; attempt < 5; ++attempt) {
        EXPECT_EQ(app.Verify(Priya, token, wrong)["ResponseCode"], 2);
    }
    EXPECT_EQ(app.Verify(Priya, token, code)["ResponseCode"], 1) << "guessing spends the code";
    const std::string fresh = app.SendAndRead(Priya, token, Priya, "");
    // A new code is not burdened by the earlier misses, and blanks around a typed code are
    // ignored.
    EXPECT_EQ(app.Verify(Priya, token, " " + fresh + " ")["ResponseCode"], 0);
}

TEST(ServiceSignIn, RefusesUnknownAccountsAndForeignTokens) {
    TestService service;
    SignInDriver app(service);
    const Json unknown = app.Options("nobody@mail.example");
    // The unknown address is not echoed: Email is null, and the fields are the same as in a good
    // answer. The line break inside the raw string falls between two fields, where JSON ignores
    // it.
    EXPECT_EQ(unknown, Json::parse(R"({"HashedPhoneNumbers":[],"Email":null,"ResponseCode":4,
        "ResponseMessage":"No account was found for this e-mail address","AccountToken":null})"));
    EXPECT_EQ(app.Options("")["ResponseCode"], 4);

    const std::string maya = app.Options(Maya)["AccountToken"];
    const std::string walter = app.Options(Walter)["AccountToken"];
    struct Case {
        const char* Name;
        std::string Sender, Token, ToEmail, ToPhone;
        int ResponseCode;
    };
    // Code 5 means the token does not belong to the sender, 3 that there is not exactly one
    // destination or that it may not be used, and 7 that the phone is not the account's. In the
    // last case both destinations would be fine alone; giving the two together is what is refused.
    const Case cases[] = {
        {"made-up token", Maya, Altered(maya), Maya, "", 5},
        {"no token", Maya, "", Maya, "", 5},
        {"another account's token", Maya, walter, Maya, "", 5},
        {"another account's address", Maya, maya, Walter, "", 3},
        {"the spouse's number", Maya, maya, "", "6125550163", 7},
        {"no destination", Maya, maya, "", "", 3},
        {"two destinations", Maya, maya, Maya, "0147", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(app.Send(c.Sender, c.Token, c.ToEmail, c.ToPhone)["ResponseCode"], c.ResponseCode);
    }
    // None of the refused sends may leave a message behind.
    EXPECT_EQ(app.Outbox(), Json::array());

    // A code of one account does not open another's sign-in.
    const std::string code = app.SendAndRead(Walter, walter, Walter, "");
    // Walter's token fails for Maya with 5 whatever the code is. With her own token the code is
    // simply wrong, hence 2, as it was sent for another account.
    EXPECT_EQ(app.Verify(Maya, walter, code)["ResponseCode"], 5);
    EXPECT_EQ(app.Verify(Maya, maya, code)["ResponseCode"], 2);
}

TEST(ServiceSignIn, LoginByTokenNeedsBothTokensOfOneLiveRegistration) {
    TestService service;
    SignInDriver app(service);
    const Json maya = app.SignIn(Maya);
    const Json walter = app.SignIn(Walter);
    const std::string accountToken = maya["Accounts"][0]["Token"];
    const std::string appToken = maya["AccessToken"];
    struct Case {
        const char* Name;
        std::string Email, AccountToken, AppToken;
        int ResponseCode;
    };
    // An unknown e-mail gives 4, while any mismatch between account, account token and app token
    // gives 8, so the answer does not tell which part was wrong. The last case joins two genuine
    // tokens that belong to different registrations.
    const Case cases[] = {
        {"both tokens", Maya, accountToken, appToken, 0},
        {"e-mail in another case", "MAYA.OKAFOR@mail.example", accountToken, appToken, 0},
        {"unknown e-mail", "nobody@mail.example", accountToken, appToken, 4},
        {"wrong app token", Maya, accountToken, Altered(appToken), 8},
        {"no app token", Maya, accountToken, "", 8},
        {"wrong account token", Maya, Altered(accountToken), appToken, 8},
        {"tokens swapped", Maya, appToken, accountToken, 8},
        {"another account's e-mail", Walter, accountToken, appToken, 8},
        {"tokens of two accounts", Maya, accountToken, walter["AccessToken"], 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Json answer = app.LoginByToken(c.Email, c.AccountToken, c.AppToken);
        EXPECT_EQ(answer["ResponseCode"], c.ResponseCode) << answer.dump();
        // A refusal must keep the usual shape but carry no profile data and no token.
        if (c.ResponseCode != 0) {
            EXPECT_EQ(answer["Accounts"], Json::array());
            EXPECT_EQ(answer["Contacts"], Json::array());
            EXPECT_EQ(answer["AccessToken"], nullptr);
        }
    }

    // A second device gets tokens of its own; withdrawing the first leaves the second signed in.
    const Json second = app.SignIn(Maya);
    // Signing in again adds a registration instead of replacing the first, so both the app token
    // and the registration id differ.
    EXPECT_NE(second["AccessToken"], maya["AccessToken"]);
    EXPECT_NE(second["Accounts"][0]["Apps"][0]["Id"], maya["Accounts"][0]["Apps"][0]["Id"]);
    {
        std::string error;
        // Opens the service's database directly, beside the running service, to withdraw a
        // registration. The block ends the store's life before the next calls are made.
        auto accounts = Service::AccountStore::Open(service.StateDir() / "zorva-service.db", error);
        ASSERT_TRUE(accounts) << error;
        // The store looks tokens up by their hash, so the plain token has to be hashed first.
        const std::string hash = Service::SecretToken::Hash(accountToken);
        EXPECT_EQ(accounts->FindAccountByToken(46, hash), 10001);
        // The same hash finds nothing under another institution, so a token counts only together
        // with its AppClientId.
        EXPECT_EQ(accounts->FindAccountByToken(79, hash), std::nullopt);
        ASSERT_TRUE(accounts->WithdrawRegistration(maya["ZorvaDetail"]["Id"], 0));
        // The account token ends with the registration it was issued for; it does not live on with
        // the account.
        EXPECT_EQ(accounts->FindAccountByToken(46, hash), std::nullopt);
        EXPECT_FALSE(accounts->WithdrawRegistration(maya["ZorvaDetail"]["Id"], 0)) << "withdrawn once";
    }
    EXPECT_EQ(app.LoginByToken(Maya, accountToken, appToken)["ResponseCode"], 8);
    EXPECT_EQ(app.LoginByToken(Maya, second["Accounts"][0]["Token"], second["AccessToken"])["ResponseCode"],
              0);
}

// Covers an ended membership, an account without one, and one that ends while the app stays signed
// in.
TEST(ServiceSignIn, MembershipsAsTheirDatesMakeThem) {
    TestService service;
    SignInDriver app(service);
    const Json walter = app.SignIn(Walter);
    EXPECT_EQ(walter["Membership"]["MembershipStatus"], 80);
    EXPECT_EQ(walter["Membership"]["ExpirationDate"], "2023-09-30T00:00:00");
    EXPECT_EQ(walter["Membership"]["IsActive"], false);
    // HasMembership tells that a membership exists, not that it is valid: here it is true although
    // IsActive is false.
    EXPECT_EQ(walter["Accounts"][0]["HasMembership"], true);

    const Json guest = app.SignIn(Priya);
    EXPECT_EQ(guest["Membership"], nullptr);
    EXPECT_EQ(guest["Accounts"][0]["MemberNumber"], nullptr);
    EXPECT_EQ(guest["Accounts"][0]["HasMembership"], false);
    // The one entry is the registration this sign-in has just made; the account has no seeded one.
    EXPECT_EQ(guest["Accounts"][0]["Apps"].size(), 1u);

    // An active membership counts as expired once its last day has passed.
    const Json maya = app.SignIn(Maya);
    EXPECT_EQ(maya["Membership"]["IsActive"], true);
    // sys_days gives the start of 30 June 2030 in UTC.
    const auto lastDay = std::chrono::sys_days(std::chrono::year(2030) / 6 / 30);
    // The step is worked out from the present so that the service's clock lands on noon of the
    // last day, whenever the test runs. The cast drops fractions of a second.
    service.AdvanceClock(
        std::chrono::duration_cast<std::chrono::seconds>(lastDay - std::chrono::system_clock::now()) + 12h);
    // The tokens still work after the jump, so the profile can be read again without a new code.
    Json answer = app.LoginByToken(Maya, maya["Accounts"][0]["Token"], maya["AccessToken"]);
    EXPECT_EQ(answer["Membership"]["MembershipStatus"], 0) << "its last day still counts";
    service.AdvanceClock(24h);
    answer = app.LoginByToken(Maya, maya["Accounts"][0]["Token"], maya["AccessToken"]);
    // Now it is noon on 1 July 2030. The status follows from the date at the time of the request;
    // nothing in the database was changed.
    EXPECT_EQ(answer["Membership"]["MembershipStatus"], 80);
    EXPECT_EQ(answer["Membership"]["IsActive"], false);
}

// These refusals happen before the sign-in logic, so they are plain HTTP statuses with an empty
// body: 401 for a missing or wrong key, 400 for a body that is not a JSON object or has a field of
// the wrong type. The initial access code opens the start-up call but does not pass as the key
// here.
TEST(ServiceSignIn, EveryStepChecksTheServiceKeyAndTheBody) {
    TestService service;
    auto client = service.Client();
    const std::string key = service.Demo().ServiceKey;
    for (const char* operation : {"RequestValidationCodeOptions", "SendValidationCode",
                                  "VerifyValidationCode", "LoginByZorvaToken"}) {
        SCOPED_TRACE(operation);
        const std::string path = std::string("/api/") + operation;
        struct Case {
            std::string Target;
            std::string Body;
            int Status;
        };
        const Case cases[] = {
            {path, R"({"Email":"maya.okafor@mail.example"})", 401},
            {path + "?code=wrong", R"({"Email":"maya.okafor@mail.example"})", 401},
            {path + "?code=" + service.Demo().InitialAccessCode, R"({"Email":"maya.okafor@mail.example"})",
             401},
            {path + "?code=" + key, "not json", 400},
            {path + "?code=" + key, R"(["Email"])", 400},
            {path + "?code=" + key, R"({"Email":7})", 400},
        };
        for (const Case& c : cases) {
            auto result = client->Post(c.Target, c.Body, "application/json");
            ASSERT_TRUE(result);
            EXPECT_EQ(result->status, c.Status) << c.Target << " " << c.Body;
            EXPECT_EQ(result->body, "");
        }
    }
}

// Runs two institutions from one seed and shows that accounts and tokens of the first mean nothing
// to the second.
TEST(ServiceSignIn, AccountsBelongToTheirInstitution) {
    const std::filesystem::path seedDir = TestService::MakeTempDir();
    const std::filesystem::path seedFile = seedDir / "two.json";
    {
        Json seed = Json::parse(std::ifstream(TestService::DemoSeedFile()));
        Json other = seed["Institutions"][0];
        other["AppClientId"] = 79;
        other["Name"] = "Yorl Gallery";
        other["InitialAccessCode"] = "yorl-initial-code";
        other["ServiceKey"] = "YorlServiceKey42";
        // Its own settings only: ids of accounts, shows and slots are the whole file's.
        for (const char* records : {"Accounts", "Shows", "Slots", "ProductBarcodes"}) {
            other.erase(records);
        }
        seed["Institutions"].push_back(other);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the service reads it.
        std::ofstream(seedFile) << seed.dump();
    }
    {
        // The inner block ends the service before its seed directory is removed.
        TestService service(seedFile);
        SignInDriver app(service);
        const Json maya = app.SignIn(Maya);
        const std::string options = app.Options(Maya)["AccountToken"];
        auto client = service.Client();
        // Posts with the second institution's key, which decides the institution. The -1 for a
        // failed call or a missing ResponseCode matches no expected code, so such a case fails the
        // comparison too.
        auto call = [&](const char* operation, const Json& body) {
            auto result = client->Post(std::string("/api/") + operation + "?code=YorlServiceKey42",
                                       body.dump(), "application/json");
            EXPECT_TRUE(result && result->status == 200);
            return result ? Json::parse(result->body).value("ResponseCode", -1) : -1;
        };
        // The address is known to the first institution alone, so here it gets 4 like any unknown
        // one. The genuine options token gets 5 in the next call.
        EXPECT_EQ(call("RequestValidationCodeOptions", {{"Email", Maya}}), 4);
        EXPECT_EQ(
            call("SendValidationCode",
                 {{"Email", Maya}, {"AccountToken", options}, {"SenderEmail", Maya}, {"PhoneNumber", ""}}),
            5);
        EXPECT_EQ(call("LoginByZorvaToken", {{"Email", Maya},
                                             {"AccountToken", maya["Accounts"][0]["Token"]},
                                             {"AppToken", maya["AccessToken"]}}),
                  4);
    }
    std::filesystem::remove_all(seedDir);
}

std::string ReadFile(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ServiceSignIn, KeepsRegistrationsAcrossRestartsAndOnlyHashesOfTokens) {
    TestService service;
    SignInDriver app(service);
    const std::string optionsToken = app.Options(Maya)["AccountToken"];
    const std::string code = app.SendAndRead(Maya, optionsToken, Maya, "");
    const Json maya = app.Verify(Maya, optionsToken, code);
    ASSERT_EQ(maya["ResponseCode"], 0);
    const std::string accountToken = maya["Accounts"][0]["Token"];
    const std::string appToken = maya["AccessToken"];

    // The service is stopped before its files are read, so they do not change under the search.
    service.Stop();
    const std::filesystem::path db = service.StateDir() / "zorva-service.db";
    std::string stored = ReadFile(db);
    // Recent writes may still be in the write-ahead log beside the database, so both are searched
    // when it exists.
    if (std::filesystem::exists(db.string() + "-wal")) {
        stored += ReadFile(db.string() + "-wal");
    }
    // Proves that a plain text search works on this file; without it, not finding the tokens below
    // would prove nothing.
    ASSERT_NE(stored.find(Maya), std::string::npos) << "the database is readable as it is";
    for (const std::string& token : {optionsToken, accountToken, appToken}) {
        EXPECT_EQ(stored.find(token), std::string::npos);
    }
    EXPECT_NE(stored.find(Service::SecretToken::Hash(appToken)), std::string::npos);
    // Six digits allow only a million codes, so an unsalted hash would give the code away to
    // anyone trying them in turn.
    EXPECT_EQ(stored.find(Service::SecretToken::Hash(code)), std::string::npos)
        << "codes are hashed with a salt";

    ASSERT_TRUE(service.Start());
    // Starting again uses the same state directory, so the login below can succeed only with
    // registrations read back from disk.
    SignInDriver restarted(service);
    const Json again = restarted.LoginByToken(Maya, accountToken, appToken);
    EXPECT_EQ(again["ResponseCode"], 0);
    EXPECT_EQ(again["Contacts"].size(), 4u) << "the seed is not applied twice";
    EXPECT_EQ(again["Membership"]["Members"].size(), 3u);
    // The seeded entry and the one from this sign-in: the restart neither lost nor doubled a
    // registration.
    EXPECT_EQ(again["Accounts"][0]["Apps"].size(), 2u);
}

// Two limits work together over a sliding hour: five codes to one destination and ten to one
// account.
TEST(ServiceSignIn, CodesPerDestinationAndPerAccountAreLimitedToAnHour) {
    TestService service;
    SignInDriver app(service);
    // Five an hour to one destination, also across sign-ins.
    for (int i = 0; i < 5; ++i) {
        const std::string token = app.Options(Lucas)["AccountToken"];
        EXPECT_EQ(app.Send(Lucas, token, Lucas, "")["ResponseCode"], 0) << i;
    }
    const std::string token = app.Options(Lucas)["AccountToken"];
    // Blanks and capitals do not make a new destination; the address is brought to one form before
    // it is counted.
    const Json refused = app.Send(Lucas, token, " LUCAS.Ferreira@mail.example", "");
    EXPECT_EQ(refused["ResponseCode"], 6);
    const std::string message = refused["ResponseMessage"];
    // The five codes were sent just now, so the wait until the first leaves the window is the
    // whole hour.
    EXPECT_NE(message.find("try again in 60 minutes, from "), std::string::npos) << message;
    EXPECT_EQ(message.back(), 'Z') << message;
    EXPECT_EQ(app.Outbox().size(), 5u) << "a refused code is not sent";
    EXPECT_TRUE([&] {
        for (const std::string& line : service.LogLines()) {
            if (line == "Outbox: no code sent to e-mail of account 10004: too many in the last hour") {
                return true;
            }
        }
        return false;
    }());

    // Other destinations of the account still get codes, ten in all.
    for (int i = 0; i < 5; ++i) {
        // These five bring the account to ten, five by e-mail and five to this phone.
        EXPECT_EQ(app.Send(Lucas, token, "", "0133")["ResponseCode"], 0) << i;
    }
    EXPECT_EQ(app.Send(Lucas, token, "", "9525550133")["ResponseCode"], 6)
        << "the same phone written in full";
    // This phone has had no code yet, so only the account's limit can refuse it.
    EXPECT_EQ(app.Send(Lucas, token, "", "0176")["ResponseCode"], 6) << "the account's ten are used";
    EXPECT_EQ(app.Send(Maya, app.Options(Maya)["AccountToken"], Maya, "")["ResponseCode"], 0)
        << "other accounts are not touched";

    // As the hour passes, sends are allowed again.
    service.AdvanceClock(std::chrono::minutes(59));
    // At 59 minutes the ten codes still count; two minutes later, at 61, they have left the window
    // and both destinations work again.
    EXPECT_EQ(app.Send(Lucas, token, "", "0176")["ResponseCode"], 6);
    service.AdvanceClock(std::chrono::minutes(2));
    EXPECT_EQ(app.Send(Lucas, token, "", "0176")["ResponseCode"], 0);
    const Json again = app.Send(Lucas, token, Lucas, "");
    EXPECT_EQ(again["ResponseCode"], 0) << again.dump();
}

} // namespace
} // namespace Zorva::Testing
