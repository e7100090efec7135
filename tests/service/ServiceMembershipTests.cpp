// The operations a signed-in card app calls about its registration, its contact and the membership
// levels, over HTTPS as the app calls them.
#include "tests/service/SignInDriver.h"
#include "tests/service/TestService.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace Zorva::Testing {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* Maya = "maya.okafor@mail.example";
constexpr const char* Lucas = "lucas.ferreira@mail.example";

// A signed-in device: what the app keeps of its sign-in.
struct Device {
    // The address used to sign in, which the requests below send as the caller's account.
    std::string Email;
    std::string AccountToken;
    // Taken from AccessToken in the sign-in answer. It belongs to one registration, whereas the
    // account token comes from the entry in Accounts.
    std::string AppToken;
    int RegistrationId = 0;
    // The whole sign-in answer, kept so that a test can compare its contacts with a later one.
    Json Answer;
};

// Signs in through the driver and picks out what later calls need. A missing token becomes empty
// text and a missing id 0, which the check on the id reports.
Device SignIn(SignInDriver& app, const std::string& email) {
    Json answer = app.SignIn(email);
    Device device{email, answer["Accounts"][0].value("Token", ""), answer.value("AccessToken", ""),
                  answer["ZorvaDetail"].value("Id", 0), answer};
    EXPECT_GT(device.RegistrationId, 0);
    return device;
}

// The token is a parameter and not taken from the device, so that a test can send another device's
// token, an empty one or the word "unregister". AppSettings is JSON carried as text.
Json Details(const Device& device, const std::string& token) {
    return {{"Id", device.RegistrationId},      {"Token", token},
            {"DeviceUUID", "pixel-7-a1b2"},     {"AppSettings", R"({"InstalledModules":null})"},
            {"DeviceNickname", "Maya's phone"}, {"AppVersion", "1.0 A-7"}};
}

// Names the registration twice: as text in AppId and as a number in the Id of the details. The
// service expects the two to agree, and tests change one of them to see the refusal.
Json DetailsUpdate(const Device& device, const std::string& token) {
    return {{"Email", device.Email},
            {"AppId", std::to_string(device.RegistrationId)},
            {"AppDetails", Details(device, token)}};
}

// The driver works on the service and is therefore declared after it; both are new for each test.
struct ServiceMembership : ::testing::Test {
    TestService service;
    SignInDriver app{service};

    // The status and body of a call with the service key.
    std::pair<int, std::string> Post(const std::string& operation, const std::string& body,
                                     const std::string& key = "") {
        // An empty key stands for the service key. Tests use this in place of the driver's Call()
        // where the status of a refusal matters; -1 means no answer.
        auto result = service.Client()->Post("/api/" + operation +
                                                 "?code=" + (key.empty() ? service.Demo().ServiceKey : key),
                                             body, "application/json");
        return result ? std::pair(result->status, result->body) : std::pair(-1, std::string());
    }
};

TEST_F(ServiceMembership, TheCardDetailsAreKeptAndComeBackWithTheNextSignIn) {
    const Device maya = SignIn(app, Maya);
    EXPECT_EQ(app.Call("UpdateZorvaDetails", DetailsUpdate(maya, maya.AppToken)), "Details stored");

    // Signing in with the tokens kept from before must find the same registration, whose details
    // are then those sent by Details().
    const Json again = app.LoginByToken(Maya, maya.AccountToken, maya.AppToken);
    ASSERT_EQ(again.value("ResponseCode", -1), 0);
    EXPECT_EQ(again["ZorvaDetail"]["DeviceUUID"], "pixel-7-a1b2");
    EXPECT_EQ(again["ZorvaDetail"]["AppSettings"], R"({"InstalledModules":null})");
    EXPECT_EQ(again["ZorvaDetail"]["DeviceNickname"], "Maya's phone");
    EXPECT_EQ(again["ZorvaDetail"]["AppVersion"], "1.0 A-7");
}

TEST_F(ServiceMembership, TheTokenUnregisterWithdrawsTheRegistrationForGood) {
    // Two sign-ins to one account give two registrations, so the test can withdraw one and watch
    // the other.
    const Device maya = SignIn(app, Maya);
    const Device other = SignIn(app, Maya);
    // The word goes where the app token would be.
    EXPECT_EQ(app.Call("UpdateZorvaDetails", DetailsUpdate(maya, "unregister")), "Registration withdrawn");
    // A withdrawn registration answers the token sign-in with response code 8, while 0 means
    // success.
    EXPECT_EQ(app.LoginByToken(Maya, maya.AccountToken, maya.AppToken).value("ResponseCode", -1), 8);
    // Once withdrawn, nothing more comes of the registration; another device of the account stays.
    EXPECT_EQ(app.Call("UpdateZorvaDetails", DetailsUpdate(maya, "unregister")),
              "This app is not registered on the account");
    EXPECT_EQ(app.Call("UpdateZorvaDetails", DetailsUpdate(maya, maya.AppToken)),
              "This app is not registered on the account");
    // The second device uses tokens of its own and must still get in.
    EXPECT_EQ(app.LoginByToken(Maya, other.AccountToken, other.AppToken).value("ResponseCode", -1), 0);
    bool logged = false;
    for (const std::string& line : service.LogLines())
        logged |=
            line == "Registration " + std::to_string(maya.RegistrationId) + " of account 10001 withdrawn";
    EXPECT_TRUE(logged);
}

TEST_F(ServiceMembership, ADetailsUpdateMustNameARegistrationOfTheCallersAccount) {
    const Device maya = SignIn(app, Maya);
    const Device lucas = SignIn(app, Lucas);
    // The registration is Lucas's but the address is Maya's, so the registration is not found on
    // the account named.
    Json otherAccount = DetailsUpdate(lucas, "unregister");
    otherAccount["Email"] = Maya;
    // AppId names Maya's registration, the Id inside the details names Lucas's.
    Json otherId = DetailsUpdate(maya, maya.AppToken);
    otherId["AppDetails"]["Id"] = lucas.RegistrationId;
    Json unknown = DetailsUpdate(maya, maya.AppToken);
    unknown["Email"] = "nobody@mail.example";
    // Blanks around the address and capitals in it must make no difference; this is the one
    // request in the list that succeeds.
    Json spaced = DetailsUpdate(maya, maya.AppToken);
    spaced["Email"] = "  MAYA.okafor@mail.example ";
    // Many number parsers accept a leading plus sign, but an AppId written this way must not match
    // the registration. The underscore in the name is there because "signed" is a keyword.
    Json signed_ = DetailsUpdate(maya, maya.AppToken);
    signed_["AppId"] = "+" + std::to_string(maya.RegistrationId);
    const std::pair<Json, std::string> cases[] = {
        {DetailsUpdate(maya, lucas.AppToken), "The app token is not valid for this registration"},
        {DetailsUpdate(maya, ""), "The app token is not valid for this registration"},
        {otherAccount, "This app is not registered on the account"},
        {otherId, "The details name another registration"},
        {unknown, "No account was found for this e-mail address"},
        {signed_, "This app is not registered on the account"},
        {spaced, "Details stored"},
    };
    // These refusals come as a text in the answer and not as an error status, so the texts are
    // compared.
    for (const auto& [body, expected] : cases)
        EXPECT_EQ(app.Call("UpdateZorvaDetails", body), expected) << body.dump();
    // One of the requests asked to withdraw Lucas's registration under Maya's address. That he can
    // still sign in shows that it had no effect.
    EXPECT_EQ(app.LoginByToken(Lucas, lucas.AccountToken, lucas.AppToken).value("ResponseCode", -1), 0);
}

TEST_F(ServiceMembership, MalformedRequestsAndWrongKeysAreRefused) {
    const Device maya = SignIn(app, Maya);
    // AppId has to be text, so the right number in JSON's number form is refused.
    Json numericId = DetailsUpdate(maya, maya.AppToken);
    numericId["AppId"] = maya.RegistrationId;
    Json noDetails = DetailsUpdate(maya, maya.AppToken);
    noDetails.erase("AppDetails");
    Json numberToken = DetailsUpdate(maya, maya.AppToken);
    numberToken["AppDetails"]["Token"] = 7;
    for (const Json& body : {numericId, noDetails, numberToken, Json::array(), Json("text")})
        EXPECT_EQ(Post("UpdateZorvaDetails", body.dump()).first, 400) << body.dump();
    EXPECT_EQ(Post("UpdateZorvaDetails", "{\"Email\":", "").first, 400);
    // The body is a details update for each of the three operations. That a contact update without
    // a MuseumContact still gives 401 and not 400 shows that the key is looked at before the body.
    for (const char* operation : {"UpdateZorvaDetails", "UpdateMuseumContact", "GatherMyMembershipInfo"})
        EXPECT_EQ(Post(operation, DetailsUpdate(maya, maya.AppToken).dump(), "wrong-key").first, 401)
            << operation;
}

// Wraps a contact in the request that names the caller's account and registration. The contact is
// passed through as it is, so a test can leave out its id.
Json ContactUpdate(const Device& device, const Json& contact) {
    return {{"Email", device.Email},
            {"AppId", std::to_string(device.RegistrationId)},
            {"MuseumContact", contact}};
}

// The contact the app sends from the birthday reward: only the id and the birthday hold values.
Json BirthdayOnly(int contactId, const std::string& birthday) {
    // The names are null, the full names a single blank and the lists empty. A service that copied
    // these over the stored contact would wipe it, which the test of the birthday change would
    // notice.
    return {{"ContactId", contactId},
            {"Birthday", birthday},
            {"Prefix", nullptr},
            {"FirstName", nullptr},
            {"MiddleName", nullptr},
            {"LastName", nullptr},
            {"Suffix", nullptr},
            {"FullName", " "},
            {"FullNameWithPrefixSuffix", " "},
            {"Phones", Json::array()},
            {"Addresses", Json::array()},
            {"Email", nullptr},
            {"Relationships", Json::array()}};
}

TEST_F(ServiceMembership, ABirthdayChangesOnlyTheBirthdayAndTheNextSignInCarriesIt) {
    const Device maya = SignIn(app, Maya);
    const Json before = maya.Answer["Contacts"][0];
    // The year 2000 is divisible by 400 and so a leap year, which makes 29 February a real day.
    EXPECT_EQ(
        app.Call("UpdateMuseumContact", ContactUpdate(maya, BirthdayOnly(20001, "2000-02-29T00:00:00"))),
        "Contact updated");
    const Json after = app.LoginByToken(Maya, maya.AccountToken, maya.AppToken)["Contacts"][0];
    EXPECT_EQ(after["Birthday"], "2000-02-29T00:00:00");
    // Puts the old birthday back into a copy of the new contact. If the two are then equal, no
    // other member has changed.
    Json unchanged = after;
    unchanged["Birthday"] = before["Birthday"];
    EXPECT_EQ(unchanged, before);

    // Another contact of the account may change too; the day of a date-time with an offset is kept.
    EXPECT_EQ(app.Call("UpdateMuseumContact",
                       ContactUpdate(maya, BirthdayOnly(20003, "2014-07-20T00:00:00.0000000+02:00"))),
              "Contact updated");
    EXPECT_EQ(app.LoginByToken(Maya, maya.AccountToken, maya.AppToken)["Contacts"][2]["Birthday"],
              "2014-07-20T00:00:00");
}

TEST_F(ServiceMembership, AContactUpdateIsRefusedForOtherPeopleAndImpossibleDays) {
    const Device maya = SignIn(app, Maya);
    const Device lucas = SignIn(app, Lucas);
    // Maya's own registration, with the id of a contact that is not on her account.
    EXPECT_EQ(
        app.Call("UpdateMuseumContact", ContactUpdate(maya, BirthdayOnly(20031, "1990-01-31T00:00:00"))),
        "The contact is not on this account");
    // The other way round: a contact of Maya's under her address, but sent from Lucas's
    // registration.
    Json foreign = ContactUpdate(lucas, BirthdayOnly(20001, "1990-01-31T00:00:00"));
    foreign["Email"] = Maya;
    EXPECT_EQ(app.Call("UpdateMuseumContact", foreign), "This app is not registered on the account");
    // 2001 is no leap year, there is no month 13, and the third is a real day followed by a
    // character that does not belong there. Unlike the refusals above, these give status 400.
    for (const char* day : {"2001-02-29T00:00:00", "1990-13-01T00:00:00", "1990-01-31X", "yesterday"})
        EXPECT_EQ(Post("UpdateMuseumContact", ContactUpdate(maya, BirthdayOnly(20001, day)).dump()).first,
                  400)
            << day;
    // A contact without its id cannot be matched to anyone and counts as malformed.
    EXPECT_EQ(
        Post("UpdateMuseumContact", ContactUpdate(maya, Json{{"Birthday", "1990-01-31T00:00:00"}}).dump())
            .first,
        400);
    // Lucas's first contact must still have its old birthday after the refused updates.
    EXPECT_EQ(app.LoginByToken(Lucas, lucas.AccountToken, lucas.AppToken)["Contacts"][0]["Birthday"],
              "1979-12-15T00:00:00");

    // After the withdrawal the contact and day that follow are in order, so the registration alone
    // is the reason for the refusal.
    EXPECT_EQ(app.Call("UpdateZorvaDetails", DetailsUpdate(maya, "unregister")), "Registration withdrawn");
    EXPECT_EQ(
        app.Call("UpdateMuseumContact", ContactUpdate(maya, BirthdayOnly(20001, "1990-01-31T00:00:00"))),
        "This app is not registered on the account");
}

TEST_F(ServiceMembership, TheLevelsContentComesByTypeIdWithTheSitesAddress) {
    // Asks for one level by its type id; the name is sent along with it.
    const Json family =
        app.Call("GatherMyMembershipInfo",
                 {{"Email", Maya}, {"MembershipLevelType", "Family Plus"}, {"MembershipLevelTypeId", 3}});
    // Stops the test before the first entry is read, as reading past the end of a constant JSON
    // array is undefined.
    ASSERT_EQ(family.size(), 1u);
    EXPECT_EQ(family[0]["MembershipLevelType"], "Family Plus");
    EXPECT_EQ(family[0]["MembershipLevelTitle"], "Family Plus membership");
    EXPECT_EQ(family[0]["MembershipLevelJoinUrl"], service.BaseUrl() + "/site/become-a-member");
    EXPECT_FALSE(family[0].contains("MembershipTypeId"));
    // Fixes the number of members, so one added to or dropped from the answer would be noticed.
    EXPECT_EQ(family[0].size(), 13u);

    // With a null type id the answer lists the levels there are, four in all, in a fixed order.
    const Json every =
        app.Call("GatherMyMembershipInfo",
                 {{"Email", Maya}, {"MembershipLevelType", nullptr}, {"MembershipLevelTypeId", nullptr}});
    ASSERT_EQ(every.size(), 4u);
    EXPECT_EQ(every[3]["MembershipLevelType"], "Household - Premium");
    // An unknown type id gives an empty list and no error; an address without an account does the
    // same below.
    EXPECT_EQ(app.Call("GatherMyMembershipInfo", {{"Email", Maya}, {"MembershipLevelTypeId", 99}}),
              Json::array());
    EXPECT_EQ(
        app.Call("GatherMyMembershipInfo", {{"Email", "nobody@mail.example"}, {"MembershipLevelTypeId", 3}}),
        Json::array());
    // The id has to be a number: "3" as text is refused, although 3 is a level that exists.
    EXPECT_EQ(
        Post("GatherMyMembershipInfo", Json{{"Email", Maya}, {"MembershipLevelTypeId", "3"}}.dump()).first,
        400);
}

} // namespace
} // namespace Zorva::Testing
