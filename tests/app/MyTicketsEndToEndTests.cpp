// My Tickets in the real app against the local service, driven headless: the sections for a fixed
// "today", getting an entitlement, the scan pages read by a door scanner off the screen, a door scan
// seen live, a failed refresh, and the cached lists offline.
#include "tests/app/ZorvaProcess.h"
#include "tests/service/SignInDriver.h"
#include "tests/service/TestService.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

namespace Zorva::Testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* Maya = "maya.okafor@mail.example";
// The day goes to both sides: SetUp hands it to the service and Run passes it to the app as
// --today. If only one of them had it, the split between today's and available tickets would
// follow the machine's clock on the other side.
constexpr const char* Today = "2025-06-02";
// The path prefixes here end in a slash because they are joined directly to child names. Collect
// also cuts the prefix off and matches what is left from "Row" onward, so a prefix without the
// slash would match no row.
const std::string Lists = "MyTicketsCanvas/Sections/";
const std::string TodayRows = Lists + "TodaySection/TodayList/Content/";
const std::string AvailableRows = Lists + "AvailableSection/AvailableList/Content/";
const std::string Switch = "MyTicketsCanvas/SwitchBand/TodayAvailableSwitch/";
const std::string Scan = "MyTicketsCanvas/ScanTicketsView/Body/";

// Runs one member's walk through the app and turns the UI dumps it leaves into rows that can be
// compared. Each test has its own service and temporary folder; the script, config, app data,
// dumps and screenshots all live under that folder, so TearDown clears them together.
struct MyTicketsRun : ::testing::Test {
    TestService service;
    fs::path dir = TestService::MakeTempDir();

    void SetUp() override {
        // Checked first because the barcode assertions come at the very end of a long walk. A
        // fatal failure in SetUp makes GoogleTest skip the test body, while TearDown still runs.
        ASSERT_EQ(std::system("command -v zbarimg >/dev/null"), 0)
            << "zbarimg is missing (scripts/setup installs it)";
        service.SetToday(Today);
    }
    void TearDown() override { fs::remove_all(dir); }

    ZorvaRun Run(const std::string& script) {
        const fs::path scriptPath = dir / "walk.zs";
        // The temporary stream is closed at the end of this statement, so the whole script is on
        // disk before zorva is started on it.
        std::ofstream(scriptPath) << script;
        // The output folder is the one Rows and ScanBarcodes read from, so the bare file names in
        // dump and screenshot commands are found again under dir.
        return RunZorva("--headless --config " +
                            WriteServiceConfig(service, "QUAV", dir / "config.json").string() +
                            " --data-dir " + (dir / "data").string() + " --today " + Today + " --output " +
                            dir.string() + " --script " + scriptPath.string(),
                        120);
    }

    // What each ticket of the member is called on screen, by id.
    std::map<int, std::string> Titles() {
        // Asks the service directly rather than the app, so the expected titles don't depend on
        // the screen under test and the test can name tickets by id.
        SignInDriver app(service);
        const auto answer = app.Call("GetMyAccountTickets", {{"Email", Maya}, {"AccountId", 10001}});
        std::map<int, std::string> titles;
        // The answer is const, and operator[] on const JSON requires the key to exist, so all
        // three lists must be present, even if empty. The same goes for CMSData, which may be null
        // but not absent.
        for (const char* list : {"TicketsInUse", "TicketsAvailable", "TicketsReservable"}) {
            for (const auto& ticket : answer[list]) {
                const auto& content = ticket["CMSData"];
                // Mirrors the title the screen is expected to show: the show's title where the
                // ticket has content, otherwise the ticket's own.
                titles[ticket["TicketId"]] = content.is_null() ? ticket["TicketTitle"].get<std::string>()
                                                               : content["ShowTitle"].get<std::string>();
            }
        }
        return titles;
    }

    // The rows a list showed in a dump, in order: their titles and whether their buttons took taps.
    struct Row {
        std::string Title;
        // A button that is not active gets no entry, so hidden (absent) and disabled (false) stay
        // distinct.
        std::map<std::string, bool> Buttons; // shown buttons: interactable
    };
    // Walks the tree depth first and files each active title or button under its row number. With
    // the TodayRows prefix, a path ending in "Content/Row3/Card/Title" leaves "Row3/Card/Title",
    // which sets the title of row 3.
    static void Collect(const Json& node, const std::string& rows, std::map<int, Row>& out) {
        const std::string path = node.value("path", "");
        static const std::regex rowPath("Row([0-9]+)/Card/(Title|ShareButton|GetTicketButton)");
        std::smatch m;
        if (node.value("active", false) && path.rfind(rows, 0) == 0) {
            // Kept as a named string because the match results point into it.
            std::string rest = path.substr(rows.size());
            // The whole remainder must match, so objects nested inside a button are ignored. Row0
            // is left out too, which makes Row1 the first entry.
            if (std::regex_match(rest, m, rowPath) && m[1] != "0") {
                Row& row = out[std::stoi(m[1])];
                if (m[2] == "Title")
                    row.Title = node.value("text", "");
                else
                    row.Buttons[m[2]] = node.value("interactable", false);
            }
        }
        for (const auto& child : node.value("children", Json::array()))
            Collect(child, rows, out);
    }
    std::vector<Row> Rows(const std::string& dump, const std::string& rows) {
        std::ifstream in(dir / dump);
        Json doc = Json::parse(in, nullptr, false);
        // Keyed by number, so the rows come out in numeric order whatever their order in the dump,
        // with Row10 after Row9 rather than after Row1.
        std::map<int, Row> found;
        for (const auto& scene : doc.value("scenes", Json::array()))
            for (const auto& object : scene.value("objects", Json::array()))
                Collect(object, rows, found);
        std::vector<Row> ordered;
        for (auto& [index, row] : found)
            ordered.push_back(row);
        return ordered;
    }
    std::vector<std::string> TitlesOf(const std::vector<Row>& rows) {
        std::vector<std::string> titles;
        for (const Row& row : rows)
            titles.push_back(row.Title);
        return titles;
    }
};

// One run covers the whole walk, because each step builds on the state the previous one left; the
// dumps and screenshots freeze the stages, and the checks follow afterwards. Inserting or moving a
// step can shift the row numbers and page counters after it.
TEST_F(MyTicketsRun, SectionsIssueScanPagesAndOfflineAsTheMemberSeesThem) {
    // Read before the app runs, while no ticket has yet been issued by the walk.
    std::map<int, std::string> t = Titles();
    std::string script = EmailSignInScript(Maya);
    // The switch's OnLabel shows the available tickets and OffLabel today's. Waits for the loading
    // panel to go come before the dumps, so that they hold the arrived lists. Today starts with
    // four tickets and gains one, which is why the third row opens on page 3/5 and the next page,
    // 4/5, is ticket 70005.
    script += "tap MyTicketsButton\n"
              "wait-active " +
              Lists +
              "TodaySection/TodayList 20\n"
              "wait-inactive TicketsLoadingPanel 10\n"
              "advance 1\n"
              "dump today.json\n"
              "tap " +
              Switch +
              "OnLabel\n"
              "wait-active " +
              Lists +
              "AvailableSection/AvailableList 10\n"
              "advance 1\n"
              "dump available.json\n"
              // Getting the first entitlement: it moves to today with a barcode.
              "tap " +
              AvailableRows +
              "Row1/Card/GetTicketButton\n"
              "wait-log \"AzureCall Results: ResponseCode 0; 2 tickets in use; 7 tickets available (4 "
              "issued)\" 20\n"
              "wait-inactive TicketsLoadingPanel 10\n"
              "tap " +
              Switch +
              "OffLabel\n"
              "advance 1\n"
              "dump issued.json\n"
              // The scan pages on the third of five.
              "tap " +
              TodayRows +
              "Row3/Card\n"
              "wait-active MyTicketsCanvas/ScanTicketsView 5\n"
              "advance 1\n"
              "expect-text " +
              Scan +
              "PageCounter 3/5\n"
              "wait-active " +
              Scan +
              "Pages/Pages/TicketPage70003/Face/BackgroundImage 10\n"
              "wait-picture " +
              Scan +
              "Pages/Pages/TicketPage70003/Face/BarcodePlate/Barcode 10\n"
              "dump scan.json\n"
              "screenshot third.png\n"
              "tap " +
              Scan +
              "Navigation/NextButton\n"
              "advance 1\n"
              "expect-text " +
              Scan +
              "PageCounter 4/5\n"
              "wait-picture " +
              Scan +
              "Pages/Pages/TicketPage70005/Face/BarcodePlate/Barcode 10\n"
              "screenshot fourth.png\n"
              // Scanned at the door meanwhile: seen when the page is shown again.
              "scan-ticket QVT700030061 Planetarium\n"
              "tap " +
              Scan +
              "Navigation/PreviousButton\n"
              "wait-active " +
              Scan +
              "Pages/Pages/TicketPage70003/Face/ScannedLabel 10\n"
              "expect-text " +
              Scan +
              "PageCounter 3/5\n"
              "advance 1\n"
              "screenshot scanned.png\n"
              "back\n"
              "wait-inactive MyTicketsCanvas/ScanTicketsView 5\n"
              "advance 1\n"
              // A refresh that fails keeps what the lists show.
              "service-fault GetMyAccountTickets 500 2\n"
              "tap " +
              Switch +
              "OnLabel\n"
              "wait-log \"MyTickets: no tickets arrived; the stored tickets stay\" 20\n"
              "tap " +
              Switch +
              "OffLabel\n"
              "wait-log \"MyTickets: no tickets arrived; the stored tickets stay\" 20\n"
              "advance 1\n"
              "dump failed.json\n"
              // Offline (as the next call finds out): the stored lists, the service's buttons disabled.
              "network offline\n"
              "tap " +
              Switch +
              "OnLabel\n"
              "wait-active Overlay/MessageBanner 20\n"
              "advance 1\n"
              "dump offline.json\n"
              "network auto\n"
              "tap " +
              Switch +
              "OffLabel\n"
              "wait-inactive Overlay/MessageBanner 20\n"
              "tap " +
              Switch +
              "OnLabel\n"
              "advance 1\n"
              "dump online.json\n";
    ZorvaRun run = Run(script);
    // Fatal, since a walk that stopped early may not have written the files read below.
    ASSERT_EQ(run.Status, 0) << run.Output;

    const std::vector<std::string> today{t[70001], t[70002], t[70003], t[70005]};
    EXPECT_EQ(TitlesOf(Rows("today.json", TodayRows)), today);
    EXPECT_EQ(TitlesOf(Rows("available.json", AvailableRows)),
              (std::vector<std::string>{t[70006], t[70007], t[70008], t[70010], t[70009], t[70004]}));
    std::vector<Row> issued = Rows("issued.json", TodayRows);
    // Four tickets from before plus the one just got; the check also guards the indexing below.
    // Row n of the script is index n - 1 here, so issued[2] is the Row3 that was tapped.
    ASSERT_EQ(issued.size(), 5u);
    EXPECT_EQ(issued[2].Title, t[70003]);
    EXPECT_EQ(issued[4].Title, t[70006]);

    // The show's picture under the page, faint, and the texts white over it.
    std::ifstream in(dir / "scan.json");
    const Json scan = Json::parse(in, nullptr, false);
    ASSERT_FALSE(scan.is_discarded());
    std::map<std::string, Json> nodes;
    // Flattens the tree into a map by path. It is a std::function because the lambda has to call
    // itself.
    std::function<void(const Json&)> index = [&](const Json& node) {
        nodes[node.value("path", "")] = node;
        for (const auto& child : node.value("children", Json::array()))
            index(child);
    };
    for (const auto& scene : scan.value("scenes", Json::array()))
        for (const auto& object : scene.value("objects", Json::array()))
            index(object);
    const std::string page = Scan + "Pages/Pages/TicketPage70003/Face/";
    // The fourth colour component is the opacity, compared with a tolerance so that rounding in
    // the dump does not matter. If the node were missing, the lookup would give null and get would
    // throw, failing the test.
    EXPECT_NEAR(nodes[page + "BackgroundImage"]["color"][3].get<double>(), 0.35, 1e-4);
    EXPECT_EQ(nodes[page + "Title"]["text"], t[70003]);
    EXPECT_EQ(nodes[page + "Title"]["color"], (Json{1.0, 1.0, 1.0, 1.0}));

    // Every barcode drawn reads back as its ticket's.
    EXPECT_EQ(ScanBarcodes(dir / "third.png"), "QVT700030061\n");
    // The comparison is with the complete scanner output, so a second barcode visible on the
    // screen would fail it as well.
    EXPECT_EQ(ScanBarcodes(dir / "fourth.png"), "QVT700050083\n");
    // The page marked as scanned still shows its barcode, with the same text as before the scan.
    EXPECT_EQ(ScanBarcodes(dir / "scanned.png"), "QVT700030061\n");

    // Compared with the list after issuing, not the first one: the kept list must have five rows,
    // including the ticket got during this run.
    EXPECT_EQ(TitlesOf(Rows("failed.json", TodayRows)), TitlesOf(issued));
    // Offline the stored lists, with the buttons that need the service disabled; online again, enabled.
    std::vector<Row> offline = Rows("offline.json", AvailableRows);
    // The entitlement got from keeps its second benefit.
    ASSERT_EQ(TitlesOf(offline),
              (std::vector<std::string>{t[70006], t[70007], t[70008], t[70010], t[70009], t[70004]}));
    std::vector<Row> online = Rows("online.json", AvailableRows);
    // Offline has just been checked to hold six rows, so equal sizes make the indexes up to 5
    // below valid.
    ASSERT_EQ(online.size(), offline.size());
    for (size_t i = 0; i < offline.size(); ++i) {
        for (const auto& [button, interactable] : offline[i].Buttons)
            EXPECT_FALSE(interactable) << offline[i].Title << " " << button;
    }
    // The parking pass can be got and shared again; the voucher has no benefit to issue it with.
    EXPECT_TRUE(online[1].Buttons["GetTicketButton"]);
    // Looking up a missing button adds it as false, so these expectations need the button to be
    // both shown and enabled.
    EXPECT_TRUE(online[1].Buttons["ShareButton"]);
    EXPECT_FALSE(online[2].Buttons["GetTicketButton"]);
    EXPECT_FALSE(online[2].Buttons["ShareButton"]);
    EXPECT_TRUE(online[5].Buttons["ShareButton"]);
    // Uses count because a lookup by name could not tell a hidden button from a disabled one. This
    // last row, ticket 70004, offers sharing only.
    EXPECT_EQ(online[5].Buttons.count("GetTicketButton"), 0u);
}

} // namespace
} // namespace Zorva::Testing
