// The tours and badges of the service: the e-content tour read, the badges each account earns and
// removes, the engagement events it sends, the account checks of each, and the places' QR posters.
#include "tests/service/SignInDriver.h"
#include "tests/service/TestPng.h"
#include "tests/service/TestService.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace Zorva::Testing {
namespace {

using Json = nlohmann::ordered_json;

// Each id has to be the one the service holds for the e-mail above it. The tests send both in one
// call and expect 403 when they belong to different accounts.
constexpr const char* Maya = "maya.okafor@mail.example";
constexpr int MayaId = 10001;
constexpr const char* Lucas = "lucas.ferreira@mail.example";
constexpr int LucasId = 10004;

// The service is declared before the driver because members are built in order and destroyed in
// reverse: the driver takes its client from the service and keeps a reference to it. GoogleTest
// builds a new fixture for each test, so both sign-ins are repeated every time.
struct ServiceTours : ::testing::Test {
    TestService service;
    SignInDriver app{service};
    std::string mayaToken, lucasToken;

    // The token comes from the first entry of Accounts in the sign-in answer. If it is missing,
    // the conversion to a string throws and the test fails before its body runs.
    void SetUp() override {
        mayaToken = app.SignIn(Maya)["Accounts"][0]["Token"];
        lucasToken = app.SignIn(Lucas)["Accounts"][0]["Token"];
    }

    httplib::Result Get(const std::string& path) { return service.Client()->Get(path); }
    // Returns the raw result, where app.Call would record a failure for any status other than 200.
    // Calls that are meant to be refused therefore go through here.
    httplib::Result Post(const std::string& operation, const Json& body) {
        return service.Client()->Post("/api/" + operation + "?code=" + service.Demo().ServiceKey, body.dump(),
                                      "application/json");
    }
    Json Badges(const std::string& email, const std::string& token) {
        return app.Call("GetAccountBadges", {{"Email", email}, {"AccountToken", token}});
    }
    // Searches the list in order and returns a pointer into it, or null if the id is absent. The
    // list must outlive the pointer; a temporary list serves only when the pointer is used within
    // the same expression.
    static const Json* Badge(const Json& list, int badgeId) {
        for (const Json& badge : list) {
            if (badge["BadgeId"] == badgeId)
                return &badge;
        }
        return nullptr;
    }
    // The time is fixed, offset included, so that a test can compare the stored text exactly. No
    // account token is sent with this call, only the e-mail and the account id.
    Json Earn(const std::string& email, int accountId, int badgeId) {
        return app.Call("AddAccountBadge",
                        {{"Email", email},
                         {"AccountBadge",
                          {{"BadgeId", badgeId},
                           {"AccountId", accountId},
                           {"AccountBadgeAchievementDateTime", "2025-06-02T11:15:00+02:00"}}}});
    }
};

TEST_F(ServiceTours, ATourIsReadByItsMiniAppIdWithoutACode) {
    auto answer = Get("/api/GetTourData/?appId=101");
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);
    const Json tour = Json::parse(answer->body);
    // A tour gives its AppId as text, while a badge gives it as a number.
    EXPECT_EQ(tour["AppId"], "101");
    EXPECT_EQ(tour["ApplicationLevel1MapURL"], service.BaseUrl() + "/media/floor1.png");
    // This has to stop the test on failure, because the first and last items are then read without
    // a further check.
    ASSERT_GE(tour["TourItems"].size(), 3u);
    const Json& first = tour["TourItems"][0];
    EXPECT_EQ(first["LocationId"], "46-1-1001");
    EXPECT_FALSE(first["Properties"]["hint1TextENG"].get<std::string>().empty());
    EXPECT_FALSE(first["Properties"]["hint1TextSPA"].get<std::string>().empty());
    EXPECT_EQ(first["QuestionsWithAnswersENG"].size(), first["QuestionsWithAnswersSPA"].size());
    // The badge property is JSON kept as text inside the JSON answer, so it is parsed a second
    // time. Its key is the badge id as text, here the same 1101 that the badge tests earn.
    EXPECT_EQ(Json::parse(first["Properties"]["badge"].get<std::string>())[0]["key"], "1101");
    // The hint picture it names is served.
    const std::string hint = first["Properties"]["hint1Image"];
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It must hold before the next line cuts the base address off to get the path to request.
    ASSERT_EQ(hint.rfind(service.BaseUrl(), 0), 0u) << hint;
    auto picture = Get(hint.substr(service.BaseUrl().size()));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    // The party item closes the tour.
    EXPECT_EQ(tour["TourItems"].back()["LocationId"], "");

    struct Case {
        const char* Query;
        int Status;
    };
    // A well-formed id with no tour gives 404, while a malformed or missing one gives 400. The
    // third id has a capital letter O in place of the zero.
    for (const Case& c :
         {Case{"appId=103", 200}, Case{"appId=999", 404}, Case{"appId=1O1", 400}, Case{"", 400}}) {
        auto other = Get(std::string("/api/GetTourData/?") + c.Query);
        ASSERT_TRUE(other);
        EXPECT_EQ(other->status, c.Status) << c.Query;
    }
}

TEST_F(ServiceTours, BadgesAreEarnedAndRemovedPerAccount) {
    const Json before = Badges(Maya, mayaToken);
    ASSERT_TRUE(before.is_array());
    // The list also holds badges the account has not earned, marked by a null AccountId, so 1101
    // must be found even before it is earned. The following lines dereference the pointer.
    ASSERT_NE(Badge(before, 1101), nullptr);
    EXPECT_TRUE((*Badge(before, 1101))["AccountId"].is_null());
    EXPECT_EQ((*Badge(before, 1101))["AppId"], 7003);

    EXPECT_TRUE(Earn(Maya, MayaId, 1101).is_string());
    EXPECT_TRUE(Earn(Maya, MayaId, 1102).is_string());
    // Earned again: the first time stays.
    Earn(Maya, MayaId, 1101);
    const Json after = Badges(Maya, mayaToken);
    EXPECT_EQ((*Badge(after, 1101))["AccountId"], MayaId);
    EXPECT_EQ((*Badge(after, 1101))["AccountBadgeAchievementDateTime"], "2025-06-02T11:15:00+02:00");
    EXPECT_EQ((*Badge(after, 1102))["AccountId"], MayaId);
    EXPECT_TRUE((*Badge(after, 1103))["AccountId"].is_null());
    // Lucas has earned nothing.
    EXPECT_TRUE((*Badge(Badges(Lucas, lucasToken), 1101))["AccountId"].is_null());

    // Badge 4242 was never earned here. It must not make the call fail, since app.Call expects
    // status 200, nor keep 1101 from being removed.
    app.Call("RemoveAccountBadges",
             {{"Email", Maya}, {"AccountToken", mayaToken}, {"BadgeIds", {1101, 4242}}});
    const Json removed = Badges(Maya, mayaToken);
    EXPECT_TRUE((*Badge(removed, 1101))["AccountId"].is_null());
    // Badge 1102 was not named in the removal, so it must still belong to Maya.
    EXPECT_EQ((*Badge(removed, 1102))["AccountId"], MayaId);
}

TEST_F(ServiceTours, AnAccountActsOnItsOwnBadgesAndEventsOnly) {
    const Json event = {{"AccountId", MayaId}, {"AppId", 101},       {"LocationId", "46-1-1001"},
                        {"Type", 10},          {"Description", "x"}, {"EngagementContent", "{}"}};
    // The copy differs from the accepted event in its account id alone, so a 403 can only come
    // from that mismatch.
    Json lucasEvent = event;
    lucasEvent["AccountId"] = LucasId;
    struct Case {
        const char* Name;
        const char* Operation;
        Json Body;
        int Status;
    };
    // Bodies with a missing or wrongly typed field expect 400. Well-formed bodies whose e-mail,
    // token or account id do not belong together expect 403, and so does an unknown e-mail.
    const Case cases[] = {
        {"another account's token", "GetAccountBadges", {{"Email", Maya}, {"AccountToken", lucasToken}}, 403},
        {"a token that is a number", "GetAccountBadges", {{"Email", Maya}, {"AccountToken", 5}}, 400},
        {"a badge for another account",
         "AddAccountBadge",
         {{"Email", Maya}, {"AccountBadge", {{"BadgeId", 1101}, {"AccountId", LucasId}}}},
         403},
        {"no badge", "AddAccountBadge", {{"Email", Maya}}, 400},
        {"removal with another token",
         "RemoveAccountBadges",
         {{"Email", Maya}, {"AccountToken", lucasToken}, {"BadgeIds", {1101}}},
         403},
        {"ids that are not numbers",
         "RemoveAccountBadges",
         {{"Email", Maya}, {"AccountToken", mayaToken}, {"BadgeIds", {"1101"}}},
         400},
        {"an event of another account",
         "AddEngagementEvents",
         {{"Email", Maya}, {"EngagementEvents", {lucasEvent}}},
         403},
        {"events that are not a list",
         "AddEngagementEvents",
         {{"Email", Maya}, {"EngagementEvents", event}},
         400},
        {"an unknown e-mail",
         "AddEngagementEvents",
         {{"Email", "nobody@mail.example"}, {"EngagementEvents", {event}}},
         403},
    };
    for (const Case& c : cases) {
        auto answer = Post(c.Operation, c.Body);
        ASSERT_TRUE(answer) << c.Name;
        EXPECT_EQ(answer->status, c.Status) << c.Name;
    }
    // The unchanged event is accepted, even twice in one list, which shows that the refusals above
    // came from what each case altered.
    EXPECT_TRUE(
        app.Call("AddEngagementEvents", {{"Email", Maya}, {"EngagementEvents", {event, event}}}).is_string());
    // Nothing of the refused calls was kept.
    EXPECT_TRUE((*Badge(Badges(Lucas, lucasToken), 1101))["AccountId"].is_null());
}

TEST_F(ServiceTours, EachPlaceHasAPrintableQrPosterThatReadsAsItsText) {
    for (const char* place : {"46-1-1001", "46-1-5002"}) {
        auto answer = Get(std::string("/media/qr-") + place + ".png");
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200) << place;
        DecodedPng png;
        ASSERT_TRUE(DecodePng(answer->body, png));
        EXPECT_EQ(png.Width, 1240u);
        EXPECT_EQ(png.Height, 1754u);
        // Rows without their filter bytes, for the reader.
        std::string rgb;
        // Three bytes per pixel: a width of 1240 gives 3720 bytes of colour per row.
        const size_t row = png.Width * 3;
        // Each stored row is one byte longer than its colours, so row y starts at y * 3721 and its
        // pixels one byte later. For row 1 the copy starts at 3722.
        for (size_t y = 0; y < png.Height; ++y)
            rgb.append(png.Pixels, y * (row + 1) + 1, row);
        // The view only points at the pixels, so the rgb string must stay alive and unchanged
        // until the barcode has been read.
        const ZXing::ImageView view(reinterpret_cast<const uint8_t*>(rgb.data()), int(png.Width),
                                    int(png.Height), ZXing::ImageFormat::RGB);
        const ZXing::Result code =
            ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
        ASSERT_TRUE(code.isValid()) << place;
        // Dropping the first three characters removes "46-", so place 46-1-1001 must read as "QVM
        // Tour#1-1001".
        EXPECT_EQ(code.text(), std::string("QVM Tour#") + std::string(place).substr(3));
    }
    auto none = Get("/media/qr-46-9-9999.png");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 404);
}

} // namespace
} // namespace Zorva::Testing
