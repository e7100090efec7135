// The service's catalogue of mini-apps, in-app messages, member publication and web-link pages.
#include "tests/service/TestService.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace Zorva::Testing {
namespace {

constexpr const char* Maya = "maya.okafor@mail.example";  // an active member
constexpr const char* Priya = "priya.raman@mail.example"; // no membership

// Each test gets its own service, so a message posted in one is not seen in another. The client
// comes from the service and is therefore declared after it.
struct EngagementService : ::testing::Test {
    TestService service;
    std::unique_ptr<httplib::SSLClient> client = service.Client();

    // An operation called with the service key; the answer's status and JSON (null when none).
    std::pair<int, nlohmann::json> Call(const std::string& operation, const nlohmann::json& body) {
        auto result = client->Post("/api/" + operation + "?code=" + service.Demo().ServiceKey, body.dump(),
                                   "application/json");
        if (!result)
            return {0, nullptr};
        // Parsing runs without exceptions: a body that is not JSON gives a discarded value, so
        // tests that look only at the status of a refusal need not care about its text.
        return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
    }
    // Returns the titles in the order in which the service sent them, which the comparisons below
    // rely on. A message without a title shows up as an empty string.
    std::vector<std::string> Titles(const std::string& email, const nlohmann::json& user) {
        auto [status, list] = Call("GetInAppMessages", {{"Email", email}, {"UserParameters", user}});
        EXPECT_EQ(status, 200);
        std::vector<std::string> titles;
        for (const auto& m : list)
            titles.push_back(m.value("MessageTitle", ""));
        return titles;
    }
    // Posts to the admin page, which unlike the operations gets no code in its path. 0 stands for
    // no answer.
    int Post(const nlohmann::json& body) {
        auto result = client->Post("/admin/messages", body.dump(), "application/json");
        return result ? result->status : 0;
    }
};

TEST_F(EngagementService, TheCatalogueListsEveryMiniAppWithItsStateAndScene) {
    auto [status, apps] = Call("GetEngagementApps", {{"Email", Maya}});
    ASSERT_EQ(status, 200);
    // Keyed by AppId, so the order of the answer does not matter. A missing member makes at()
    // throw, which fails the test.
    std::map<int, std::pair<int, std::string>> byApp;
    for (const auto& app : apps)
        byApp[app.at("AppId").get<int>()] = {app.at("Status").get<int>(),
                                             app.at("SceneName").get<std::string>()};
    const std::map<int, std::pair<int, std::string>> expected{
        {50, {0, "Discounts"}},      {100, {0, "Badges"}},     {101, {0, "ElfTour"}},
        {102, {1, "StatesTour"}},    {103, {2, "HugManTour"}}, {104, {0, "BehindTheScenesTour"}},
        {201, {0, "RarorAzeDirur"}}, {300, {0, "Pelnor"}},     {301, {0, "BirthdayReward"}}};
    EXPECT_EQ(byApp, expected);
    // A well-formed address without an account gives 404, while an Email that is not text gives
    // 400.
    EXPECT_EQ(Call("GetEngagementApps", {{"Email", "nobody@mail.example"}}).first, 404);
    EXPECT_EQ(Call("GetEngagementApps", {{"Email", 7}}).first, 400);
}

TEST_F(EngagementService, MessagesAreChosenByTheUserParametersAndPostedToOneAccount) {
    const nlohmann::json member{{"IsMember", true}, {"Age", 41}};
    const nlohmann::json youngGuest{{"IsMember", false}, {"Age", 12}};
    // The whole list is compared, order included. The welcome message goes to both kinds of user,
    // the others depend on the parameters sent with the call.
    EXPECT_EQ(Titles(Maya, member), (std::vector<std::string>{"Members' preview: Stone & Light",
                                                              "Annual report", "Welcome to the app"}));
    EXPECT_EQ(Titles(Priya, youngGuest), (std::vector<std::string>{"Become a member", "Welcome to the app"}));
    // Parameters of another type read as their defaults.
    EXPECT_EQ(Titles(Priya, {{"IsMember", "yes"}, {"Age", "41"}}),
              (std::vector<std::string>{"Become a member", "Welcome to the app"}));

    // The {Base} in the image address comes back as the service's own address, as checked further
    // down.
    ASSERT_EQ(Post({{"Email", Maya}, {"MessageTitle", "Late opening"}, {"ImageUrl", "{Base}/media/x.png"}}),
              200);
    auto titles = Titles(Maya, member);
    // front() on an empty vector is undefined, so the test stops here if nothing came.
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.front(), "Late opening");
    EXPECT_EQ(Titles(Priya, youngGuest).size(), 2u) << "posted to Maya only";
    auto [status, list] = Call("GetInAppMessages", {{"Email", Maya}, {"UserParameters", member}});
    EXPECT_EQ(list.front().value("ImageUrl", ""), service.BaseUrl() + "/media/x.png");
    // The posted message comes first and has the higher id. If the ids were missing, both would
    // read as 0 and the comparison would fail.
    EXPECT_GT(list.front().value("UmbracoId", 0), list.back().value("UmbracoId", 0));

    // Three refusals of the admin page: a missing title and a body that is no object give 400, an
    // address without an account 404.
    EXPECT_EQ(Post({{"Email", Maya}}), 400) << "a message needs a title";
    EXPECT_EQ(Post({{"Email", "nobody@mail.example"}, {"MessageTitle", "x"}}), 404);
    EXPECT_EQ(Post(nlohmann::json::array()), 400);
    EXPECT_EQ(Call("GetInAppMessages", {{"Email", "nobody@mail.example"}}).first, 404);
    EXPECT_EQ(Call("GetInAppMessages", nlohmann::json::array()).first, 400);
}

TEST_F(EngagementService, ThePublicationIsForMembersWithCoversAndAViewerPage) {
    auto [status, issues] = Call("PelnorFeed", {{"Email", Maya}});
    ASSERT_EQ(status, 200);
    ASSERT_EQ(issues.size(), 4u);
    // The feed gives absolute addresses, while the client already knows its host and wants a path,
    // so the length of the base address is cut off the front. If the member is missing, substr
    // throws and the test fails.
    const std::string prefix = service.BaseUrl();
    const auto& first = issues.front();
    auto cover = client->Get(first.value("PelnorImageUrl", "").substr(prefix.size()));
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->status, 200);
    EXPECT_EQ(cover->get_header_value("Content-Type"), "image/png");
    const std::string viewer = first.value("PelnorPdfViewerUrl", "").substr(prefix.size());
    // The viewer address already has a query, so more parameters are added with an ampersand. The
    // member number must appear on the page; the search for "secret-" would find the token even if
    // it were cut short.
    auto page = client->Get(viewer + "&Source=Zorva&accounttoken=secret-account-token&membernumber=4600123");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("Spring 2025: Stone &amp; Light"), std::string::npos);
    EXPECT_NE(page->body.find("member 4600123"), std::string::npos);
    EXPECT_EQ(page->body.find("secret-"), std::string::npos) << "tokens are never shown";
    auto unknown = client->Get("/site/pelnor-viewer?issue=99");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);

    // Without a membership the feed is an empty list with status 200, not a refusal.
    auto [guestStatus, none] = Call("PelnorFeed", {{"Email", Priya}});
    EXPECT_EQ(guestStatus, 200);
    EXPECT_TRUE(none.empty());
}

TEST_F(EngagementService, TheSettingsCarryTheDayPlannerAndRestaurantPages) {
    // The settings are fetched with the initial access code and not the service key, so Call()
    // does not fit here. The Email sent is a fixed word, not an address.
    auto settings = client->Post("/api/InitialZorvaData?code=" + service.Demo().InitialAccessCode,
                                 R"({"Email":"NotRegisteredYet","Version":"1 A-1","AppClientId":46})",
                                 "application/json");
    ASSERT_TRUE(settings);
    const auto dictionary = nlohmann::json::parse(settings->body);
    for (const char* key : {"PlanYourDayUrl", "RestaurantMenuUrl"}) {
        SCOPED_TRACE(key);
        const std::string url = dictionary.value(key, "");
        // Matches only at position 0, so the address must start with the service's own. A missing
        // key reads as empty text and stops the test here, before substr could throw.
        ASSERT_EQ(url.rfind(service.BaseUrl(), 0), 0u);
        auto page = client->Get(url.substr(service.BaseUrl().size()));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200);
    }
}

} // namespace
} // namespace Zorva::Testing
