/*
 * Stages the My Tickets screen for tests and drives it as a member would. SetUp prepares texts,
 * scene and account while offline; Open then stores a ticket response, goes home and taps through
 * to the scene. From there the row helpers read what a scroll list currently shows, matching rows
 * to tickets through the script on the row's object. The touch helpers share the finger position,
 * so Press comes before MoveBy and Release, and they step the runtime so that input is handled
 * frame by frame.
 */
#include "tests/tickets/TicketScreenWorld.h"

#include "core/ApplicationManagerScript.h"
#include "entities/account/AccountEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/RecyclingScrollList.h"
#include "platform/ui/widgets/PullToRefresh.h"
#include "tickets/MyTicketsScene.h"
#include "tickets/mytickets/AccountTicketPreFabScript.h"
#include "tickets/mytickets/MyTickets.h"

#include <algorithm>
#include <filesystem>

namespace Zorva::Testing {

void TicketScreenWorld::SetUp() {
    // The base set-up has to run first, because the lines below already use the runtime, the texts
    // and the manager.
    MainSceneWorld::SetUp();
    texts.LoadFolder((std::filesystem::path(ZORVA_SOURCE_DIR) / "assets" / "localisation").string());
    texts.SetLanguage("English");
    RegisterMyTicketsScene(runtime.Scenes());
    auto account = std::make_shared<AccountEntity>();
    account->Id = 10001;
    account->Username = "maya.okafor@mail.example";
    account->Token = "account-token";
    manager->SetPreference("Account", account);
    // The flag is static and outlives a single test, so it is set again here; a test that went
    // online does not leak that state into the next.
    ApplicationManagerScript::NetworkIsOnline = false;
}

AccountTicketItemEntityPtr TicketScreenWorld::Ticket(int id, const std::string& barcode,
                                                     std::optional<DateTime> expiration) {
    auto ticket = std::make_shared<AccountTicketItemEntity>();
    ticket->TicketId = id;
    ticket->TicketTitle = "Ticket " + std::to_string(id);
    // With an empty barcode the field keeps the entity's own default, which is how a ticket that
    // is not issued is built.
    if (!barcode.empty())
        ticket->Barcode = barcode;
    ticket->TicketExpiration = expiration;
    ticket->Qty = 1;
    return ticket;
}

std::shared_ptr<AccountTicketsResponseEntity> TicketScreenWorld::MembersTickets() {
    auto tickets = std::make_shared<AccountTicketsResponseEntity>();
    // Times are offsets from midnight of the fixed day: AddHours(14.75) lets ticket 3 expire at
    // 14:45, after its 14:00 start and still today, while ticket 4 runs from 19:00 to 21:00 on 5
    // June.
    DateTime today = Today();
    auto inUse = Ticket(1, "QVT1", today.AddHours(23));
    auto scanned = Ticket(2, "QVT2", today.AddHours(23));
    scanned->WasScanned = true;
    tickets->TicketsInUse = {inUse, scanned};
    auto reservedToday = Ticket(3, "QVT3", today.AddHours(14.75));
    reservedToday->HasReservationId = true;
    reservedToday->ReservationStartTime = today.AddHours(14);
    auto reservedLater = Ticket(4, "QVT4", today.AddDays(3).AddHours(21));
    reservedLater->HasReservationId = true;
    reservedLater->ReservationStartTime = today.AddDays(3).AddHours(19);
    auto pass = Ticket(5, "QVT5", today.AddDays(30));
    auto entitlement = Ticket(6, "", today.AddDays(60));
    entitlement->BenefitIds = {60001, 60002};
    entitlement->Qty = 2;
    auto noBenefit = Ticket(8, "", today.AddDays(60));
    tickets->TicketsAvailable = {reservedToday, reservedLater, pass, entitlement, noBenefit};
    auto later = Ticket(9, "", today.AddDays(90));
    later->RequiresReservation = true;
    later->ReservationTypeId = 1;
    later->SelectDate = true;
    later->BenefitIds = {60004, 60005};
    auto undated = Ticket(10, "");
    undated->RequiresReservation = true;
    undated->ReservationTypeId = 2;
    undated->BenefitIds = {60006};
    tickets->TicketsReservable = {later, undated};
    return tickets;
}

// A null argument leaves the stored tickets as they are. The ASSERT macros return from this helper
// alone, so a caller continues even after a failed opening.
void TicketScreenWorld::Open(const std::shared_ptr<AccountTicketsResponseEntity>& tickets) {
    if (tickets)
        manager->SetPreference("AccountTickets", tickets);
    GoHome();
    ASSERT_TRUE(Tap("MyTicketsButton"));
    // The scene being loaded is not enough: later code may need the MyTickets instance, so both
    // conditions must hold.
    ASSERT_TRUE(RunUntil([this] { return runtime.Scenes().IsLoaded("MyTickets") && MyTickets::Instance(); }));
    runtime.Advance(0.5);
}

void TicketScreenWorld::SetOnline(bool online) {
    // The flag changes before the event is raised, so a handler that reads it already sees the new
    // state.
    ApplicationManagerScript::NetworkIsOnline = online;
    manager->OnNetworkStatusChangeEvent.Raise(online, 0);
    runtime.Step(Frame);
}

std::vector<int> TicketScreenWorld::RowIds(const std::string& list) {
    auto& scroll = *Object(list).GetComponent<RecyclingScrollList>();
    std::vector<std::pair<int, int>> shown;
    for (ScrollListRow* row : scroll.ShownRows()) {
        if (auto* script = row->Owner().GetComponent<AccountTicketPreFabScript>())
            shown.push_back({row->ItemIndex(), script->MyTicketId});
    }
    // Sorting by item index gives list order whatever order the rows come in: the pairs (2, 5) and
    // (0, 3) become the ids 3, 5.
    std::sort(shown.begin(), shown.end());
    std::vector<int> ids;
    for (auto& [index, id] : shown)
        ids.push_back(id);
    return ids;
}

// Looks through shown rows alone, so a ticket without a shown row throws instead of returning a
// wrong object.
GameObject& TicketScreenWorld::Row(const std::string& list, int ticketId) {
    auto& scroll = *Object(list).GetComponent<RecyclingScrollList>();
    for (ScrollListRow* row : scroll.ShownRows()) {
        auto* script = row->Owner().GetComponent<AccountTicketPreFabScript>();
        if (script && script->MyTicketId == ticketId)
            return row->Owner();
    }
    throw std::runtime_error("no row of ticket " + std::to_string(ticketId) + " in " + list);
}

bool TicketScreenWorld::TapRow(const std::string& list, int ticketId) {
    Vector2 point;
    // False means that no tap point was found on an existing row; a ticket with no row at all
    // still throws from Row.
    if (!events.FindTapPoint(Row(list, ticketId), point))
        return false;
    TapAt(point);
    return true;
}

PullToRefresh& TicketScreenWorld::Refresh(const std::string& list) {
    return *Object(list).GetComponent<PullToRefresh>();
}

void TicketScreenWorld::Press(Vector2 at) {
    runtime.GetInput().PointerDown(0, at);
    runtime.Step(Frame);
    _finger = at;
}

void TicketScreenWorld::MoveBy(Vector2 delta, int frames) {
    for (int i = 1; i <= frames; ++i) {
        // Positions are measured from where the move began, so rounding does not add up: a delta
        // of 100 over 20 frames gives 5, 10, up to 100. The stored position changes after the
        // loop.
        runtime.GetInput().PointerMove(0, _finger + delta * (float(i) / float(frames)));
        runtime.Step(Frame);
    }
    _finger = _finger + delta;
}

void TicketScreenWorld::Release(int stillFrames) {
    // The finger rests in place for these frames before it lifts, so the release does not directly
    // follow the last movement.
    for (int i = 0; i < stillFrames; ++i)
        runtime.Step(Frame);
    runtime.GetInput().PointerUp(0, _finger);
    runtime.Step(Frame);
}

void TicketScreenWorld::DragList(const std::string& list, Vector2 delta) {
    Rect area = Object(list).Transform().WorldRect();
    // The drag starts at 60% of the list's height: for y = 100 and a height of 500 that is 400.
    Press({area.Center().x, area.y + area.height * 0.6f});
    MoveBy(delta, 20);
    Release();
}

} // namespace Zorva::Testing
