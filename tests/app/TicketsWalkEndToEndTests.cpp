// The tickets walk (scripts/tickets-share-walk.zs) in the real app against the local service, with
// the demo address book: the reservation spends its places, the shared ticket reaches the outbox as
// a text message to the chosen friend, and every screenshot is written.
#include "tests/app/ZorvaProcess.h"
#include "tests/service/SignInDriver.h"
#include "tests/service/TestService.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

using namespace Zorva::Testing;
namespace fs = std::filesystem;

namespace {

TEST(TicketsWalk, ReservesSharesWithAContactAndShowsTheHistory) {
    TestService service;
    service.SetToday("2025-06-02");
    const fs::path dir = TestService::MakeTempDir();
    const fs::path source = ZORVA_SOURCE_DIR;
    ZorvaRun run =
        RunZorva("--headless --config " + WriteServiceConfig(service, "QUAV", dir / "config.json").string() +
                     " --today 2025-06-02 --contacts " + (source / "config" / "demo-contacts").string() +
                     " --data-dir " + (dir / "data").string() + " --script " +
                     (source / "scripts" / "tickets-share-walk.zs").string() + " --output " + dir.string(),
                 240);
    ASSERT_EQ(run.Status, 0) << run.Output;
    for (const char* shot : {"11-date-picker.png", "12-folded-slots.png", "13-show-times.png",
                             "16-share-with-contact.png", "17-history.png"})
        EXPECT_TRUE(fs::exists(dir / shot)) << shot;

    // Two places of the noon show on 5 June were taken.
    SignInDriver app(service);
    const auto slots = app.Call("GatherAvailableReservations", {{"Email", "maya.okafor@mail.example"},
                                                                {"ReservationTypeIds", {1}},
                                                                {"StartDate", "2025-06-05T00:00:00"},
                                                                {"EndDate", "2025-06-05T00:00:00"}});
    int noon = -1;
    for (const auto& slot : slots["AvailableReservations"])
        if (slot["ReservationId"] == 80008)
            noon = slot["Available"];
    EXPECT_EQ(noon, 38) << slots.dump();

    // Ines Navarro's number, "+1" removed, got the ticket.
    auto outbox = service.Client()->Get("/outbox");
    ASSERT_TRUE(outbox && outbox->status == 200);
    EXPECT_NE(outbox->body.find("\"TicketText\""), std::string::npos) << outbox->body;
    EXPECT_NE(outbox->body.find("303 555 0100"), std::string::npos) << outbox->body;
    EXPECT_EQ(run.Output.find("303 555 0100"), std::string::npos) << "the destination is never logged";
    // ZORVA_WALK_SHOTS=DIR keeps the screenshots there.
    if (const char* keep = std::getenv("ZORVA_WALK_SHOTS"))
        fs::copy(dir, keep, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove_all(dir);
}

} // namespace
