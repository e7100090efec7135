// The zorva executable against the local service: the app drawer each kind of visitor sees, the game
// opened from its icon, the inbox (a message posted at the service, read, deleted and undone, kept
// across a restart and shown offline), the member publication, and the operations through the fault
// switchboard.
#include "tests/app/ZorvaProcess.h"
#include "tests/service/TestService.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

using namespace Zorva::Testing;
namespace fs = std::filesystem;

namespace {

constexpr const char* Maya = "maya.okafor@mail.example";    // an active member
constexpr const char* Walt = "walt.haverford@mail.example"; // a lapsed member
constexpr const char* Priya = "priya.raman@mail.example";   // a visitor without a membership
constexpr const char* Badge = "Overlay/TabBar/Tabs/MessagesTabButton/UnreadBadge/Count";
constexpr const char* Rows = "Overlay/MessagesTabView/Content/InboxList/Content/";

// The demo seed on another release channel, with a tour in beta and one in alpha.
fs::path SeedOnChannel(const fs::path& dir, const std::string& release) {
    nlohmann::ordered_json seed = nlohmann::ordered_json::parse(std::ifstream(TestService::DemoSeedFile()));
    auto& settings = seed["Institutions"][0]["Settings"];
    settings["Release"] = release;
    settings["Features"]["StatesTour"] = "Beta";
    settings["Features"]["HugManTour"] = "Alpha";
    fs::create_directories(dir);
    const fs::path file = dir / ("seed-" + release + ".json");
    std::ofstream(file) << seed.dump(2);
    return file;
}

std::string SignIn(const std::string& email) {
    return "wait-active EmailField 30\nwait-inactive LoadingPanel 10\nadvance 1\ntap EmailField\ntype " +
           ScriptQuoted(email) +
           "\ntap SubmitEmailButton\nwait-active DestinationsPanel 20\nwait-inactive LoadingPanel 20\n"
           "tap EmailDestinationButton\nwait-active CodePanel 20\nwait-inactive LoadingPanel 20\n"
           "tap CodeField\ntype-outbox-code " +
           email + " 20\nkey Return\nwait-active LoggedInHomeMenu 20\nwait-inactive LoginCanvas 20\nwait 1\n";
}

std::string Expect(const std::string& path, const std::string& text) {
    return "expect-text " + path + " " + ScriptQuoted(text) + "\n";
}

struct DrawerFixture : ::testing::Test {
    fs::path dir = TestService::MakeTempDir();
    std::unique_ptr<TestService> service;

    void TearDown() override {
        service.reset();
        fs::remove_all(dir);
    }
    void StartService(const std::string& release) {
        service = std::make_unique<TestService>(SeedOnChannel(dir, release));
        ASSERT_TRUE(service->Start());
    }

    ZorvaRun Run(const std::string& script, const fs::path& data) {
        const fs::path scriptPath = dir / "walk.zs";
        std::ofstream(scriptPath) << script << "quit\n";
        ZorvaRun run =
            RunZorva("--headless --config " +
                     WriteServiceConfig(*service, "QUAV", dir / "config.json").string() + " --data-dir " +
                     data.string() + " --output " + dir.string() + " --script " + scriptPath.string());
        EXPECT_EQ(run.Status, 0) << run.Output;
        return run;
    }

    void Arm(const std::string& operation, const std::string& fault) {
        auto result = service->Client()->Post(
            "/admin/faults", nlohmann::json{{"Operation", operation}, {"Fault", fault}}.dump(),
            "application/json");
        ASSERT_TRUE(result && result->status == 200) << (result ? result->body : "no answer");
    }

    // The tiles of the drawer's default set that the dump shows active, in order; "!" marks one that
    // cannot be tapped.
    std::vector<std::string> DumpedTiles(const std::string& file) {
        const nlohmann::json dump = nlohmann::json::parse(std::ifstream(dir / file));
        std::vector<std::string> tiles;
        std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& o,
                                                                                  const std::string& path) {
            const std::string here = path + "/" + o.value("name", "");
            if (path.ends_with("/AppDrawer/Panel/DefaultApps") && o.value("active", false))
                tiles.push_back((o.value("interactable", true) ? "" : "!") + o.value("name", ""));
            for (const auto& child : o.value("children", nlohmann::json::array()))
                walk(child, here);
        };
        for (const auto& scene : dump["scenes"])
            for (const auto& object : scene["objects"])
                walk(object, "");
        return tiles;
    }
};

TEST_F(DrawerFixture, EachVisitorSeesTheIconsOfTheirMembershipAndTheChannel) {
    struct Case {
        const char* Release;
        const char* Email;
        std::vector<std::string> Tiles;
    };
    const std::vector<std::string> links{"PlanYourDay", "RestaurantMenu", "OnlineStore"};
    auto tiles = [&](std::vector<std::string> list) {
        list.insert(list.end(), links.begin(), links.end());
        return list;
    };
    const Case cases[] = {
        {"Official", Priya, tiles({"ElfTour", "Badges", "RarorAzeDirur"})},
        {"Beta", Walt, tiles({"ElfTour", "StatesTour", "Badges", "RarorAzeDirur"})},
        {"Alpha", Maya,
         tiles({"Discounts", "Pelnor", "ElfTour", "StatesTour", "HugManTour", "Badges", "RarorAzeDirur",
                "BirthdayReward"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Release) + " " + c.Email);
        StartService(c.Release);
        Run(SignIn(c.Email) + "dump drawer.json\n", dir / (std::string("data-") + c.Release));
        EXPECT_EQ(DumpedTiles("drawer.json"), c.Tiles);
        service.reset();
    }
}

TEST_F(DrawerFixture, TheGameTheInboxAndThePublicationOfAMember) {
    StartService("Official");
    const fs::path data = dir / "data";
    const std::string posted = "Late opening tonight";
    std::string s = SignIn(Maya) + Expect(Badge, "3");
    // The game from its icon, and back home.
    s += "tap AppDrawerButton\nadvance 1\ntap RarorAzeDirur\nwait-active Game 10\n"
         "wait-inactive LoggedInHomeMenu 10\nadvance 1\ntap CloseMiniAppButton\n"
         "wait-active LoggedInHomeMenu 10\nwait-inactive Game 10\nadvance 1\n";
    // Home again signs in by token and refreshes the inbox; that ends before the message is posted.
    s += "wait-log \"Unloading Mini App:RarorAzeDirur\" 5\nwait-log " +
         ScriptQuoted("AzureCall Results: [{\"UmbracoId\"") + " 20\n";
    // A message posted at the service arrives with a pull of the list.
    s += "service-message " + std::string(Maya) + " " + ScriptQuoted(posted) +
         " \"<p>Open until 9 pm.</p>\"\ntap MessagesTabButton\nadvance 0.5\n" + Expect(Badge, "3") +
         "drag InboxList 0 -500 0.5\nwait 2\n" + Expect(Badge, "4") +
         Expect(std::string(Rows) + "Row1/Card/Title", posted);
    // Reading another lowers the count; deleting the new one removes its row, undo brings it back unread.
    s += "tap " + std::string(Rows) + "Row2/Card\nwait-active MessageViewer 5\n" +
         Expect("MessageTitle", "Members' preview: Stone & Light") + Expect(Badge, "3") +
         "tap MessageCloseButton\nwait-inactive MessageViewer 5\nwait 1\n";
    s += "tap " + std::string(Rows) + "Row1/Card/DeleteButton\nadvance 0.5\n" +
         Expect(std::string(Rows) + "Row1/Card/Title", "Members' preview: Stone & Light") +
         Expect(Badge, "2");
    s += "tap UndoButton\nadvance 0.5\n" + Expect(std::string(Rows) + "Row1/Card/Title", posted) +
         Expect(Badge, "3");
    // A link to a document is not opened; the annual report is such a message.
    s += "tap " + std::string(Rows) + "Row3/Card\nwait-active MessageLinkButton 5\n" +
         Expect("MessageTitle", "Annual report") +
         "tap MessageLinkButton\nadvance 0.5\ntap MessageCloseButton\nadvance 0.5\n" + Expect(Badge, "2") +
         "tap MessagesTabButton\nadvance 0.5\n";
    // The publication: its issues, and the viewer of one.
    s += "tap AppDrawerButton\nadvance 1\ntap Pelnor\nwait-active Issue 10\nadvance 0.5\n" +
         Expect("Pelnor/PelnorPanel/Issues/IssueGrid/Issue/Title", "Spring 2025: Stone & Light") +
         "tap Issue\nwait-log \"Opening link: " + service->BaseUrl() + "/site/pelnor-viewer\" 5\n" +
         "tap PelnorBackButton\nwait-active LoggedInHomeMenu 10\n";
    ZorvaRun first = Run(s, data);
    EXPECT_EQ(first.Output.find("Opening link: " + service->BaseUrl() + "/site/annual-report.pdf"),
              std::string::npos);
    // The tokens of the viewer's address stay out of the log.
    EXPECT_EQ(first.Output.find("accounttoken="), std::string::npos);

    // After a restart the statuses are those left; the inbox shows from the store offline, and a failed
    // download keeps it too.
    Arm("GetEngagementApps", "500");
    std::string again =
        "wait-active LoggedInHomeMenu 30\nwait 2\n" + Expect(Badge, "2") +
        "wait-log \"Engagement apps not refreshed\" 5\n" + "tap MessagesTabButton\nadvance 0.5\n" +
        Expect(std::string(Rows) + "Row1/Card/Title", posted) +
        "network offline\nwait 1\ndrag InboxList 0 -500 0.5\nadvance 1\n" +
        Expect(std::string(Rows) + "Row1/Card/Title", posted) + Expect(Badge, "2") +
        "network auto\nwait 2\nservice-fault GetInAppMessages 500\n"
        "drag InboxList 0 -500 0.5\nwait-log \"In-app messages not refreshed\" 5\nadvance 0.5\n" +
        Expect(std::string(Rows) + "Row1/Card/Title", posted) +
        Expect(std::string(Rows) + "Row2/Card/Title", "Members' preview: Stone & Light") +
        Expect(Badge, "2") + "tap MessagesTabButton\nadvance 0.5\n";
    // A feed that fails says so, and the issues come with another try.
    again += "service-fault PelnorFeed 500\ntap AppDrawerButton\nadvance 1\ntap Pelnor\nwait-active "
             "FeedFailure 10\n" +
             Expect("Pelnor/PelnorPanel/Issues/FeedFailure/Message", EnglishTerm("Pelnor FeedFailed")) +
             "advance 1\ntap RetryButton\nwait-active Issue 10\nwait-inactive FeedFailure 5\n";
    Run(again, data);
}

} // namespace
