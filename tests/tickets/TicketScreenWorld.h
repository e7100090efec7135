#pragma once

#include "entities/tickets/AccountTicketsResponseEntity.h"
#include "tests/mainview/MainSceneWorld.h"
#include "tests/time/DeviceClockGuard.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorva {
class MyTickets;
class PullToRefresh;
class TicketsSectionScript;
} // namespace Zorva

namespace Zorva::Testing {

// The main scene with the home menu and the real "MyTickets" scene, signed in as a member whose
// tickets are stored from an earlier run; offline unless a test says otherwise, so every refresh
// serves the stored tickets. Today is 2 June 2025.
class TicketScreenWorld : public MainSceneWorld {
protected:
    void SetUp() override;

    static DateTime Today() { return DateTime(2025, 6, 2); }
    // A ticket: issued when the barcode is not empty.
    static AccountTicketItemEntityPtr Ticket(int id, const std::string& barcode,
                                             std::optional<DateTime> expiration = std::nullopt);
    // The member's tickets in the shape the demo member's are: two in use (one scanned), issued ones
    // for today and later, entitlements with and without benefits, and two reservable ones.
    static std::shared_ptr<AccountTicketsResponseEntity> MembersTickets();

    // Stores the tickets, goes home and opens My Tickets from its button.
    void Open(const std::shared_ptr<AccountTicketsResponseEntity>& tickets = MembersTickets());
    void SetOnline(bool online);

    // The ticket ids of the rows a list shows, in order (without the tip row).
    std::vector<int> RowIds(const std::string& list);
    GameObject& Row(const std::string& list, int ticketId);
    PullToRefresh& Refresh(const std::string& list);
    // Taps the row of the ticket where a finger would; false when it is hidden or covered.
    bool TapRow(const std::string& list, int ticketId);

    // A finger that presses, moves over some frames and lets go.
    void Press(Vector2 at);
    void MoveBy(Vector2 delta, int frames);
    void Release(int stillFrames = 10);
    void DragList(const std::string& list, Vector2 delta);

    DeviceClockGuard clock{"UTC", DateTime(2025, 6, 2, 10, 0)};

private:
    Vector2 _finger{};
};

} // namespace Zorva::Testing
