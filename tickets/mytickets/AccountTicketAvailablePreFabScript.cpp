/*
 * Fills and operates a row of the available list, adding a quantity and a get button to what the
 * base row does. SetTicketInfo decides which buttons and texts are shown, and ShowNetworkState
 * which of them respond. A click turns the row's benefit ids into issue requests or passes the
 * ticket on for sharing, in both cases through the MyTickets screen.
 */
#include "tickets/mytickets/AccountTicketAvailablePreFabScript.h"

#include "platform/base/Log.h"
#include "platform/base/TextBlanks.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/widgets/Texts.h"
#include "tickets/mytickets/MyTickets.h"
#include "tickets/mytickets/TicketRowLook.h"
#include "tickets/mytickets/TicketTexts.h"

#include <string>

namespace Zorva {

namespace {

constexpr float RowHeight = 290;

} // namespace

void AccountTicketAvailablePreFabScript::BuildRow(GameObject& row) {
    TicketRowLook::RowParts parts = TicketRowLook::MakeRow(row, RowHeight);
    auto& qty = Widgets::MakeLabel(parts.Card, "Qty", "", Theme::Caption);
    Button& get =
        TicketRowLook::MakeSideButton(parts.Card, "GetTicketButton", "MyTickets Button GetTicket", 56, true);
    Button& share =
        TicketRowLook::MakeSideButton(parts.Card, "ShareButton", "MyTickets Button Share", -56, false);
    auto& script = row.AddComponent<AccountTicketAvailablePreFabScript>();
    script._title = &parts.Title;
    script._date = &parts.Date;
    script._scannedLabel = &parts.ScannedLabel;
    script._shareButton = &share;
    script._getTicketButton = &get;
    script._qty = &qty;
}

void AccountTicketAvailablePreFabScript::Start() {
    // The base wires the share button; without this call only the get button would react.
    AccountTicketPreFabScript::Start();
    if (Button* get = _getTicketButton.Get())
        get->OnClick.Subscribe(this, [this] { OnGetTicketClicked(); });
}

bool AccountTicketAvailablePreFabScript::IsUnissued() const {
    return MyTicketItem && MyTicketItem->Barcode.IsEmpty();
}

void AccountTicketAvailablePreFabScript::SetTicketInfo(const AccountTicketItemEntityPtr& ticket) {
    // The base stores the ticket and its benefit ids and then calls ShowNetworkState, which lands
    // in the override below and needs both.
    AccountTicketPreFabScript::SetTicketInfo(ticket);
    if (!ticket)
        return;
    if (Text* qty = _qty.Get()) {
        // Captured as text by the lambda, so the label can be composed again without reading the
        // ticket.
        std::string count = std::to_string(ticket->Qty);
        LocalizedText::ShowComposed(
            *qty, [count] { return TicketTexts::Fill("MyTickets Available Label Qty", "{Qty}", count); });
    }
    // Null, empty or only blanks: not issued yet.
    if (Button* get = _getTicketButton.Get())
        get->Owner().SetActive(IsBlank(ticket->Barcode.Text()));
}

void AccountTicketAvailablePreFabScript::ShowNetworkState(bool online) {
    // An entry without a benefit id for each ticket asked for cannot be issued, so neither got nor
    // shared (sharing an entitlement issues it).
    bool payable = HasBenefitsForQuantity();
    if (Button* get = _getTicketButton.Get())
        get->SetInteractable(online && payable);
    // An issued ticket can be shared without any benefit id. With an empty id list and the app
    // online, a ticket with a barcode has share enabled and get disabled, while one without a
    // barcode has both disabled.
    if (Button* share = _shareButton.Get())
        share->SetInteractable(online && (payable || !IsUnissued()));
}

void AccountTicketAvailablePreFabScript::OnGetTicketClicked() {
    if (!MyTicketItem)
        return;
    std::vector<AccountIssueTicketRequestEntity> requests = BuildIssueRequests();
    if (requests.empty()) {
        Log::Warning("MyTickets: the entry has no benefit to issue it with");
        return;
    }
    // The quantity becomes the number of units really requested: an entry showing 3 with a
    // selected quantity of 1 yields one request and goes on with Qty 1.
    MyTicketItem->Qty = int(requests.size());
    if (MyTickets* screen = MyTickets::Instance())
        screen->IssueTicket(MyTicketItem, requests, RequiresReservation, SelectDateFirst, ReservationTypeIds);
}

void AccountTicketAvailablePreFabScript::OnShareClicked() {
    if (!MyTicketItem)
        return;
    MyTickets* screen = MyTickets::Instance();
    if (!screen)
        return;
    // An entry that needs a reservation goes to the reservation step with its issue requests
    // instead of straight to the choice of a recipient, and Qty is left unchanged.
    if (RequiresReservation) {
        std::vector<AccountIssueTicketRequestEntity> requests = BuildIssueRequests();
        if (requests.empty()) {
            Log::Warning("MyTickets: the entry has no benefit to reserve it with");
            return;
        }
        screen->ReserveTicketFromUnissuedTicket(requests, MyTicketItem, ReservationTypeIds);
        return;
    }
    // One ticket is shared at a time, whatever quantity the row displays.
    MyTicketItem->Qty = 1;
    screen->SelectWhoToShareTicket(MyTicketItem);
}

} // namespace Zorva
