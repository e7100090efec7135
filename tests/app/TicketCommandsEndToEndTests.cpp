// The zorva executable's ticket tools for tests and demos: a door scan through the local service, and a
// run whose "today" is fixed.
#include "tests/app/ZorvaProcess.h"
#include "tests/service/SignInDriver.h"
#include "tests/service/TestService.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Zorva::Testing;
namespace fs = std::filesystem;

namespace {

struct TicketCommands : ::testing::Test {
    TestService service;
    fs::path dir = TestService::MakeTempDir();

    void TearDown() override { fs::remove_all(dir); }

    ZorvaRun Run(const std::string& script, const std::string& options = "") {
        const fs::path scriptPath = dir / "walk.zs";
        std::ofstream(scriptPath) << script;
        return RunZorva("--headless --config " +
                        WriteServiceConfig(service, "QUAV", dir / "config.json").string() + " --data-dir " +
                        (dir / "data").string() + " " + options + " --script " + scriptPath.string());
    }

    // Maya's ticket as the service answers it.
    nlohmann::ordered_json Ticket(int ticketId) {
        SignInDriver app(service);
        const auto answer =
            app.Call("GetMyAccountTickets", {{"Email", "maya.okafor@mail.example"}, {"AccountId", 10001}});
        for (const char* list : {"TicketsInUse", "TicketsAvailable"}) {
            for (const auto& ticket : answer[list]) {
                if (ticket["TicketId"] == ticketId)
                    return ticket;
            }
        }
        return nullptr;
    }
};

TEST_F(TicketCommands, ScanTicketMarksTheTicketUsedAsADoorScannerWould) {
    ZorvaRun run = Run("scan-ticket QVT700010042 \"North Gate\"\nscan-ticket QVT700050083\n");
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_EQ(Ticket(70001)["WasScanned"], true);
    EXPECT_EQ(Ticket(70001)["ScannedVenue"], "North Gate");
    EXPECT_EQ(Ticket(70005)["ScannedVenue"], "Main Entrance");

    // A ticket used before (as no ticket at all) ends the run with the service's reason, once the wait for
    // the service runs out.
    run = Run("scan-ticket QVT700010042\n");
    EXPECT_EQ(run.Status, 2) << run.Output;
    EXPECT_NE(run.Output.find("scan-ticket: the service refused: {\"TicketId\":70001"), std::string::npos)
        << run.Output;
    EXPECT_NE(run.Output.find("the local service did not scan the ticket"), std::string::npos) << run.Output;
    run = Run("scan-ticket\n");
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Output.find("scan-ticket BARCODE [VENUE]"), std::string::npos) << run.Output;
}

TEST_F(TicketCommands, TodayFixesTheDayOfTheRun) {
    ZorvaRun run = Run("frames 2\n", "--today 2031-11-20");
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_NE(run.Output.find("Today is 2031-11-20 for this run: the clock starts at 10:00 local time"),
              std::string::npos)
        << run.Output;
    run = Run("frames 2\n", "--today 2031-11-31");
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Output.find("--today wants a day written YYYY-MM-DD"), std::string::npos) << run.Output;
}

} // namespace
