/*
 * Asks the service for its start-up settings as the app does on first launch, and checks the
 * dictionary it answers with, the refusals and the log. The settings hold addresses built for the
 * host the caller used, some JSON packed into strings, and a service key with its letters shifted.
 * AskSettings makes the good request for most tests; the refusal tests post their own paths and
 * bodies. Each test runs a service of its own.
 */
#include "tests/service/TestService.h"

#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace Zorva::Testing {
namespace {

using Json = nlohmann::ordered_json;

// A key here is also the last part of the operation's address, so the test derives the expected
// value from the name alone. A setting whose address ends differently does not belong in this
// list.
const char* const OperationKeys[] = {
    "LoginByZorvaToken",   "RequestValidationCodeOptions",
    "SendValidationCode",  "VerifyValidationCode",
    "UpdateZorvaDetails",  "GetEngagementApps",
    "GetTourData",         "GetInAppMessages",
    "UpdateMuseumContact", "PelnorFeed",
    "GetMyAccountTickets", "CheckIfTicketHasBeenScanned",
    "IssueAccountTickets", "GatherAvailableReservations",
    "ShareAccountTickets", "GatherMyMembershipInfo",
    "GetAccountBadges",    "AddAccountBadge",
    "RemoveAccountBadges", "GetBarcodeBySku",
    "AddEngagementEvents",
};

// These are checked for being present. The tests below look closer at some of them, such as the
// site links, floor maps and packed JSON.
const char* const OtherKeys[] = {
    "AzureServiceKey",
    "Release",
    "Features",
    "LocationBeacons",
    "HomeBuildingGeolocationList",
    "GuestServiceEmail",
    "GuestServiceMemberEmail",
    "GuestServicesPhoneNumber",
    "GuestServicesMemberPhoneNumber",
    "BecomeAMemberUrl",
    "MembershipBenefitsUrl",
    "LoginToOnlineStoreUrl",
    "MobileLoginHelp",
    "SharedTicketReceiptUrl",
    "MuseumMapFloor1URL",
    "MuseumMapFloor2URL",
    "MuseumMapFloor3URL",
    "BirthdayDiscountCode",
    "DeviceNickname",
    "DeviceUuid",
    "InstalledModules",
};

// A subset of OtherKeys whose values must lead to pages under the service's own /site/ path.
const char* const SiteLinkKeys[] = {"BecomeAMemberUrl", "MembershipBenefitsUrl", "LoginToOnlineStoreUrl",
                                    "MobileLoginHelp", "SharedTicketReceiptUrl"};

// The app's start-up body.
std::string StartUpBody(int appClientId) {
    // A list of pairs that each start with a string becomes a JSON object, not an array of arrays.
    return Json{{"Email", "NotRegisteredYet"}, {"Version", "1.0.0 A-17"}, {"AppClientId", appClientId}}
        .dump();
}

// The code is put in without percent-encoding, so it may hold only characters that can stand in a
// query as they are.
std::string StartUpPath(const std::string& code) {
    return "/api/InitialZorvaData?code=" + code;
}

// The app's own decoding: every letter rotated by 26 - shift within its alphabet, the rest kept.
std::string DecodeAsTheAppDoes(const std::string& encoded, int shift) {
    std::string out;
    for (char c : encoded) {
        // With a shift of 3, k is 23: 'B' is letter 1, and (1 + 23) % 26 = 24 gives 'Y', the
        // letter that was moved 3 forward. The shift must lie between 0 and 26; a larger one makes
        // k negative and the remainder can fall below 'A'.
        const int k = 26 - shift;
        if (c >= 'A' && c <= 'Z') {
            out.push_back(static_cast<char>('A' + (c - 'A' + k) % 26));
        } else if (c >= 'a' && c <= 'z') {
            out.push_back(static_cast<char>('a' + (c - 'a' + k) % 26));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// The host matters because the service builds the addresses in its answer from it. This function
// returns a value, so it cannot use ASSERT; on a failed connection it notes the failure and
// returns a null Json, which callers must be ready for.
Json AskSettings(const TestService& service, const std::string& host = "127.0.0.1") {
    auto client = service.Client(host);
    auto result =
        client->Post(StartUpPath(service.Demo().InitialAccessCode), StartUpBody(46), "application/json");
    EXPECT_TRUE(result) << httplib::to_string(result.error());
    if (!result) {
        return {};
    }
    EXPECT_EQ(result->status, 200);
    // Finding the text at position 0 is a "starts with" test, so a charset after the type is
    // accepted.
    EXPECT_EQ(result->get_header_value("Content-Type").rfind("application/json", 0), 0u);
    // With exceptions turned off, a body that is not JSON gives a discarded value instead of
    // throwing, and the caller's own checks then fail.
    return Json::parse(result->body, nullptr, false);
}

TEST(ServiceStartUp, RightCodeAnswersTheWholeDictionaryPointingAtTheService) {
    TestService service;
    const Json settings = AskSettings(service);
    ASSERT_TRUE(settings.is_object());
    // Every setting is a string, even those that hold lists or records, which are packed as JSON
    // text.
    for (const auto& [key, value] : settings.items()) {
        EXPECT_TRUE(value.is_string()) << key;
    }
    const std::string base = service.BaseUrl();
    EXPECT_EQ(base, "https://127.0.0.1:" + std::to_string(service.Port()));
    for (const char* key : OperationKeys) {
        ASSERT_TRUE(settings.contains(key)) << key;
        EXPECT_EQ(settings[key], base + "/api/" + key);
    }
    for (const char* key : OtherKeys) {
        EXPECT_TRUE(settings.contains(key)) << key;
    }
    for (const char* key : SiteLinkKeys) {
        // A missing key falls back to an empty text, which fails the comparison with a clear
        // message instead of throwing.
        EXPECT_EQ(settings.value(key, "").rfind(base + "/site/", 0), 0u) << key;
    }
    for (int floor = 1; floor <= 3; ++floor) {
        const std::string key = "MuseumMapFloor" + std::to_string(floor) + "URL";
        EXPECT_EQ(settings.value(key, ""), base + "/media/floor" + std::to_string(floor) + ".png");
    }

    // The JSON texts the app reads back as records.
    const Json features = Json::parse(settings.value("Features", ""), nullptr, false);
    ASSERT_TRUE(features.is_object());
    for (const auto& [name, channel] : features.items()) {
        EXPECT_TRUE(channel.is_string()) << name;
    }
    const Json beacons = Json::parse(settings.value("LocationBeacons", ""), nullptr, false);
    ASSERT_TRUE(beacons.is_array());
    ASSERT_FALSE(beacons.empty());
    for (const Json& beacon : beacons) {
        EXPECT_TRUE(beacon.contains("BeaconUUID") && beacon["BeaconUUID"].is_string());
    }
    const Json buildings = Json::parse(settings.value("HomeBuildingGeolocationList", ""), nullptr, false);
    ASSERT_TRUE(buildings.is_array());
    ASSERT_FALSE(buildings.empty());
    for (const Json& building : buildings) {
        EXPECT_TRUE(building["LocationName"].is_string());
        ASSERT_TRUE(building["Geolocations"].is_array());
        // An area needs at least four corners here, each written as one text of two numbers with a
        // comma between them.
        ASSERT_GE(building["Geolocations"].size(), 4u);
        for (const Json& corner : building["Geolocations"]) {
            const std::string text = corner.get<std::string>();
            const auto comma = text.find(',');
            ASSERT_NE(comma, std::string::npos) << text;
            // stod throws when no number starts the text, so both halves must begin with one. The
            // ASSERT before it makes sure that the comma exists and the split is valid.
            EXPECT_NO_THROW((void)std::stod(text.substr(0, comma)));
            EXPECT_NO_THROW((void)std::stod(text.substr(comma + 1)));
        }
    }
}

TEST(ServiceStartUp, AnswersInAStableOrder) {
    TestService service;
    const Json first = AskSettings(service);
    const Json second = AskSettings(service);
    // ordered_json keeps the order of the answer, so equal dumps mean the same order as well as
    // the same values.
    EXPECT_EQ(first.dump(), second.dump());
    // Two failed requests would also compare equal, and an empty value has no first key to read.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.begin().key(), "LoginByZorvaToken");
}

// Same service and port, but a caller that connects by name gets addresses with that name, so its
// later calls go to the host it already reached.
TEST(ServiceStartUp, CallerConnectedByLocalhostGetsLocalhostAddresses) {
    TestService service;
    const Json settings = AskSettings(service, "localhost");
    const std::string base = "https://localhost:" + std::to_string(service.Port());
    EXPECT_EQ(settings.value("VerifyValidationCode", ""), base + "/api/VerifyValidationCode");
    EXPECT_EQ(settings.value("MuseumMapFloor2URL", ""), base + "/media/floor2.png");
}

TEST(ServiceStartUp, EncodedKeyDecodesToTheStoredKey) {
    TestService service;
    const Json settings = AskSettings(service);
    const std::string encoded = settings.value("AzureServiceKey", "");
    const auto& demo = service.Demo();
    // The key must not travel as it is stored. This also needs a demo KeyShift that really moves
    // letters.
    EXPECT_NE(encoded, demo.ServiceKey);
    // Letters are replaced one for one and other characters kept, so the length cannot change.
    EXPECT_EQ(encoded.size(), demo.ServiceKey.size());
    EXPECT_EQ(DecodeAsTheAppDoes(encoded, demo.KeyShift), demo.ServiceKey);
}

// Code and body are checked in that order: a wrong code with a broken body gets 401, not 400. The
// "xcode" case makes sure that the parameter is matched by its whole name, and the longer code
// that a matching start is not enough. The institution must be a number that the service knows;
// the demo seed alone does not include 79.
TEST(ServiceStartUp, RefusesWithoutTheRightCodeOrWithABadBody) {
    TestService service;
    const std::string code = service.Demo().InitialAccessCode;
    struct Case {
        const char* Name;
        std::string Path;
        std::string Body;
        int Status;
    };
    const Case cases[] = {
        {"no code", "/api/InitialZorvaData", StartUpBody(46), 401},
        {"empty code", StartUpPath(""), StartUpBody(46), 401},
        {"wrong code", StartUpPath("not-the-code"), StartUpBody(46), 401},
        {"code with one more letter", StartUpPath(code + "x"), StartUpBody(46), 401},
        {"service key instead", StartUpPath(service.Demo().ServiceKey), StartUpBody(46), 401},
        {"code as another parameter", "/api/InitialZorvaData?xcode=" + code, StartUpBody(46), 401},
        {"wrong code and bad JSON", StartUpPath("nope"), "{not json", 401},
        {"bad JSON", StartUpPath(code), "{not json", 400},
        {"empty body", StartUpPath(code), "", 400},
        {"array body", StartUpPath(code), "[46]", 400},
        {"no institution", StartUpPath(code), R"({"Email":"a@b.example"})", 400},
        {"institution as text", StartUpPath(code), R"({"AppClientId":"46"})", 400},
        {"unknown institution", StartUpPath(code), StartUpBody(79), 400},
        {"institution 0", StartUpPath(code), StartUpBody(0), 400},
    };
    auto client = service.Client();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto result = client->Post(c.Path, c.Body, "application/json");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.Status);
        EXPECT_EQ(result->body, "");
        // A refusal is bare, with no body and no content type, so it gives no hint of what was
        // wrong beyond the status.
        EXPECT_FALSE(result->has_header("Content-Type"));
    }
}

TEST(ServiceStartUp, CodeOpensOnlyItsOwnInstitution) {
    const std::filesystem::path seedDir = TestService::MakeTempDir();
    const std::filesystem::path seedFile = seedDir / "two.json";
    {
        Json seed = Json::parse(std::ifstream(TestService::DemoSeedFile()));
        Json other = seed["Institutions"][0];
        other["AppClientId"] = 79;
        other["Name"] = "Yorl Gallery";
        other["InitialAccessCode"] = "yorl-initial-code";
        other["ServiceKey"] = "YorlServiceKey42";
        // A shift set for this institution alone shows that the key is encoded with the setting of
        // the one who asks.
        other["KeyShift"] = 3;
        // Ids of accounts, shows and slots are unique across institutions.
        for (const char* records : {"Accounts", "Shows", "Slots", "ProductBarcodes"}) {
            other.erase(records);
        }
        seed["Institutions"].push_back(other);
        // The stream is a temporary, so the file is written and closed before the service starts.
        std::ofstream(seedFile) << seed.dump();
    }
    {
        TestService service(seedFile);
        auto client = service.Client();
        auto crossed = client->Post(StartUpPath("yorl-initial-code"), StartUpBody(46), "application/json");
        ASSERT_TRUE(crossed);
        // Institution 46 exists and the code is genuine, but it belongs to 79, so the pair is
        // refused like a wrong code.
        EXPECT_EQ(crossed->status, 401);
        EXPECT_EQ(crossed->body, "");

        auto own = client->Post(StartUpPath("yorl-initial-code"), StartUpBody(79), "application/json");
        ASSERT_TRUE(own);
        ASSERT_EQ(own->status, 200);
        const Json settings = Json::parse(own->body);
        EXPECT_EQ(DecodeAsTheAppDoes(settings.value("AzureServiceKey", ""), 3), "YorlServiceKey42");
    }
    // The service has gone out of scope by now, so nothing still uses the seed file.
    std::filesystem::remove_all(seedDir);
}

// Makes four requests with different outcomes, then checks that each left one log line and that no
// line shows a code, a key or a header.
TEST(ServiceStartUp, LogsOneLinePerRequestWithoutSecrets) {
    TestService service;
    const Json settings = AskSettings(service);
    auto client = service.Client();
    client->Post(StartUpPath("a-wrong-code"), StartUpBody(46), "application/json");
    client->Post("/api/GetEngagementApps?code=" + service.Demo().ServiceKey, "{}", "application/json");
    // A target the HTTP layer refuses, followed by header lines it must not log as requests.
    httplib::Headers headers{{"X-Probe", "header-secret"}};
    // The second '?' makes the target malformed. The request must still count as one line, with
    // its query and headers left out.
    client->Post("/api/GetEngagementApps?x=1?code=" + service.Demo().ServiceKey, headers, "{}",
                 "application/json");
    // Stopping first means no request is still being served when the log is read.
    service.Stop();

    const std::vector<std::string> log = service.LogLines();
    // The "?" replaces a missing key because an empty text would be found in every line. The
    // encoded key is listed too, as its shift is easily undone.
    const std::string secrets[] = {service.Demo().InitialAccessCode,
                                   service.Demo().ServiceKey,
                                   settings.value("AzureServiceKey", "?"),
                                   "a-wrong-code",
                                   "header-secret",
                                   "X-Probe"};
    int requestLines = 0;
    for (const std::string& line : log) {
        for (const std::string& secret : secrets) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
        EXPECT_EQ(line.find("code="), std::string::npos) << line;
        // The comparison adds 1 for a line that names an API path and 0 for others, such as the
        // start-up lines.
        requestLines += line.find(" /api/") != std::string::npos;
    }
    EXPECT_EQ(requestLines, 4);
    const auto has = [&](const std::string& text) {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.find(text) != l.npos; });
    };
    // The blank at the end closes the status code, while what follows it on the line is left open.
    EXPECT_TRUE(has("POST /api/InitialZorvaData 200 "));
    EXPECT_TRUE(has("POST /api/InitialZorvaData 401 "));
    // The key was right, so 404 here comes from the operation and not from a refused caller.
    EXPECT_TRUE(has("POST /api/GetEngagementApps 404 "));
    EXPECT_TRUE(has("Listening on https://127.0.0.1:" + std::to_string(service.Port())));
    EXPECT_TRUE(has("CA certificate: " + service.CaFile().string()));
}

} // namespace
} // namespace Zorva::Testing
