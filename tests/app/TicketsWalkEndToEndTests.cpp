// The tickets walk (scripts/tickets-share-walk.zs) in the real app against the local service, from
// the real My Tickets screen, with the demo address book: a reserved show time of today spends its
// place and its ticket is listed under today; the shared ticket leaves the lists and reaches the
// outbox as a text message to the chosen friend; the history shows it as shared; every screenshot
// is written.
#include "tests/app/ZorvaProcess.h"
#include "tests/service/SignInDriver.h"
#include "tests/service/TestService.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <vector>

using namespace Zorva::Testing;
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr const char* Maya = "maya.okafor@mail.example";

// The texts shown by the active objects of a dump whose path matches.
std::vector<std::string> TextsIn(const fs::path& dump, const std::regex& path) {
    std::ifstream in(dump);
    const Json doc = Json::parse(in, nullptr, false);
    std::vector<std::string> texts;
    std::function<void(const Json&)> visit = [&](const Json& node) {
        if (node.value("active", false) && std::regex_match(node.value("path", ""), path))
            texts.push_back(node.value("text", ""));
        for (const auto& child : node.value("children", Json::array()))
            visit(child);
    };
    for (const auto& scene : doc.value("scenes", Json::array()))
        for (const auto& object : scene.value("objects", Json::array()))
            visit(object);
    return texts;
}

// Places left of the show times of a day, by start.
std::map<std::string, int> PlacesLeft(TestService& service, const std::string& day) {
    SignInDriver app(service);
    const auto slots = app.Call("GatherAvailableReservations", {{"Email", Maya},
                                                                {"ReservationTypeIds", {1}},
                                                                {"StartDate", day + "T00:00:00"},
                                                                {"EndDate", day + "T00:00:00"}});
    std::map<std::string, int> places;
    for (const auto& slot : slots["AvailableReservations"])
        places[slot["StartDateTime"]] = slot["Available"];
    return places;
}

TEST(TicketsWalk, ReservesSharesWithAContactAndShowsTheHistory) {
    TestService service;
    service.SetToday("2025-06-02");
    const fs::path dir = TestService::MakeTempDir();
    const fs::path source = ZORVA_SOURCE_DIR;
    const std::string twoPm = "2025-06-02T14:00:00";
    const int placesBefore = PlacesLeft(service, "2025-06-02")[twoPm];
    ZorvaRun run =
        RunZorva("--headless --config " + WriteServiceConfig(service, "QUAV", dir / "config.json").string() +
                     " --today 2025-06-02 --contacts " + (source / "config" / "demo-contacts").string() +
                     " --data-dir " + (dir / "data").string() + " --script " +
                     (source / "scripts" / "tickets-share-walk.zs").string() + " --output " + dir.string(),
                 240);
    ASSERT_EQ(run.Status, 0) << run.Output;
    for (const char* shot : {"11-date-picker.png", "12-folded-slots.png", "13-show-times.png",
                             "14-reserved-today.png", "17-share-with-contact.png", "19-history.png"})
        EXPECT_TRUE(fs::exists(dir / shot)) << shot;

    // One place of today's 2 PM show was taken, and its ticket is one more row under today.
    EXPECT_EQ(PlacesLeft(service, "2025-06-02")[twoPm], placesBefore - 1);
    const std::regex todayTitles(".*/TodayList/Content/Row[1-9][0-9]*/Card/Title");
    const auto before = TextsIn(dir / "10-today.json", todayTitles);
    const auto reserved = TextsIn(dir / "14-reserved.json", todayTitles);
    ASSERT_EQ(reserved.size(), before.size() + 1) << "the reserved ticket is for today";
    const auto dates =
        TextsIn(dir / "14-reserved.json", std::regex(".*/TodayList/Content/Row[0-9]+/Card/Date"));
    EXPECT_NE(std::find(dates.begin(), dates.end(), "Reserved for 6/2/2025 at 2:00 PM"), dates.end());

    // The first of today's tickets went to Ines Navarro's number ("+1" removed): it left the lists.
    const auto shared = TextsIn(dir / "18-shared.json", todayTitles);
    EXPECT_EQ(shared.size(), reserved.size() - 1);
    SignInDriver app(service);
    const auto tickets = app.Call("GetMyAccountTickets", {{"Email", Maya}, {"AccountId", 10001}});
    bool sent = false;
    for (const auto& ticket : tickets["TicketsUsedSent"])
        sent = sent || (ticket["TicketId"] == 70001 && ticket["WasSent"] == true);
    EXPECT_TRUE(sent) << tickets.dump();
    for (const char* list : {"TicketsInUse", "TicketsAvailable"})
        for (const auto& ticket : tickets[list])
            EXPECT_NE(ticket["TicketId"], 70001) << list;
    auto outbox = service.Client()->Get("/outbox");
    ASSERT_TRUE(outbox && outbox->status == 200);
    EXPECT_NE(outbox->body.find("\"TicketText\""), std::string::npos) << outbox->body;
    EXPECT_NE(outbox->body.find("303 555 0100"), std::string::npos) << outbox->body;
    // Never in the log, in full or with its digits run together.
    EXPECT_EQ(run.Output.find("303 555 0100"), std::string::npos) << "the destination is never logged";
    EXPECT_EQ(run.Output.find("3035550100"), std::string::npos) << "the destination is never logged";
    EXPECT_NE(run.Output.find("\"SharedDestination\":\"[hidden]\""), std::string::npos) << run.Output;
    // Nor where the history's earlier shares went.
    EXPECT_EQ(run.Output.find("grace.lindqvist@mail.example"), std::string::npos);

    // The history shows the shared ticket as sent to that number, today.
    const auto rows =
        TextsIn(dir / "19-history.json", std::regex(".*/TicketHistoryView/.*/Row[1-9][0-9]*/Face/Sentence"));
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                            [](const std::string& row) {
                                return row.find(" was sent to 303 555 0100 on 6/02/2025.") !=
                                       std::string::npos;
                            }),
              1)
        << ::testing::PrintToString(rows);

    // ZORVA_WALK_SHOTS=DIR keeps the screenshots there.
    if (const char* keep = std::getenv("ZORVA_WALK_SHOTS"))
        fs::copy(dir, keep, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove_all(dir);
}

} // namespace
