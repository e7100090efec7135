/*
 * Fills and operates a row of the today list. The base row supplies texts, share button and
 * network state; this one adds a tap on the whole card, which asks the today section to show the
 * scan view for the ticket, and a background colour that follows WasScanned. Sharing goes through
 * the MyTickets screen.
 */
#include "tickets/mytickets/AccountTicketTodayPreFabScript.h"

#include "core/ColorTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tickets/mytickets/MyTickets.h"
#include "tickets/mytickets/TicketRowLook.h"
#include "tickets/mytickets/TicketsTodaySectionScript.h"

#include <string>

namespace Zorva {

namespace {

constexpr float RowHeight = 250;

} // namespace

void AccountTicketTodayPreFabScript::BuildRow(GameObject& row) {
    TicketRowLook::RowParts parts = TicketRowLook::MakeRow(row, RowHeight);
    // The button sits on the card itself, so the card is the tap area, and its image serves both
    // as the button's graphic and as the background recoloured later.
    auto& select = parts.Card.AddComponent<Button>();
    auto* face = parts.Card.GetComponent<Image>();
    select.TargetGraphic = face;
    Button& share =
        TicketRowLook::MakeSideButton(parts.Card, "ShareButton", "MyTickets Button Share", 0, true);
    auto& script = row.AddComponent<AccountTicketTodayPreFabScript>();
    script._title = &parts.Title;
    script._date = &parts.Date;
    script._scannedLabel = &parts.ScannedLabel;
    script._shareButton = &share;
    script._selectButton = &select;
    script._background = face;
}

void AccountTicketTodayPreFabScript::Start() {
    // Needed for the share button, which is wired in the base.
    AccountTicketPreFabScript::Start();
    if (Button* select = _selectButton.Get())
        select->OnClick.Subscribe(this, [this] { OnSelectClicked(); });
}

void AccountTicketTodayPreFabScript::SetTicketInfo(const AccountTicketItemEntityPtr& ticket) {
    AccountTicketPreFabScript::SetTicketInfo(ticket);
    if (!ticket)
        return;
    // Both cases set a colour, so a row given another ticket does not keep the previous one's
    // background.
    if (Image* background = _background.Get())
        background->SetColor(ColorOf(ticket->WasScanned ? ColorTypes::TicketScannedBackground
                                                        : ColorTypes::TicketNotScannedBackground));
}

void AccountTicketTodayPreFabScript::OnSelectClicked() {
    // MyTicketId is the copy the base took in SetTicketInfo, so the tap does not read the ticket
    // itself.
    if (TicketsTodaySectionScript* today = TicketsTodaySectionScript::Instance())
        today->ShowHideScanTicketsView(true, MyTicketId);
}

void AccountTicketTodayPreFabScript::OnShareClicked() {
    if (!MyTicketItem)
        return;
    // The selected quantity replaces the ticket's own before the screen receives it: with Qty 4
    // and a selection of 1, one is shared.
    MyTicketItem->Qty = MySelectedQtyToReserve;
    if (MyTickets* screen = MyTickets::Instance())
        screen->SelectWhoToShareTicket(MyTicketItem);
}

} // namespace Zorva
