/*
 * Keeps the state and behaviour common to the ticket rows. SetTicketInfo copies what later clicks
 * need out of the ticket, updates the widgets that exist and ends by applying the network state;
 * after that, network events apply it again. ShowNetworkState is virtual, so a derived row's
 * version runs in both cases.
 */
#include "tickets/mytickets/AccountTicketPreFabScript.h"

#include "core/ApplicationManagerScript.h"
#include "entities/tickets/TicketPresentation.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tickets/mytickets/TicketTexts.h"

namespace Zorva {

void AccountTicketPreFabScript::Awake() {
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->OnNetworkStatusChangeEvent.Subscribe(this,
                                                      [this](bool online, int) { ShowNetworkState(online); });
}

void AccountTicketPreFabScript::Start() {
    if (Button* share = _shareButton.Get())
        share->OnClick.Subscribe(this, [this] { OnShareClicked(); });
}

bool AccountTicketPreFabScript::IsOnline() {
    return ApplicationManagerScript::NetworkIsOnline;
}

void AccountTicketPreFabScript::SetTicketInfo(const AccountTicketItemEntityPtr& ticket) {
    MyTicketItem = ticket;
    // Null clears only MyTicketItem; the copied fields and the widgets keep their last values, so
    // click handlers test MyTicketItem first.
    if (!ticket)
        return;
    MyTicketId = ticket->TicketId;
    BenefitIds = ticket->BenefitIds;
    // Emptied first, or a row given a second ticket would carry the reservation types of both.
    ReservationTypeIds.clear();
    if (ticket->ReservationTypeId)
        ReservationTypeIds.push_back(*ticket->ReservationTypeId);
    RequiresReservation = ticket->RequiresReservation;
    SelectDateFirst = ticket->SelectDate;
    MySelectedQtyToReserve = 1;
    if (Text* title = _title.Get())
        LocalizedText::ShowPlain(*title, TicketPresentation::DisplayTitle(*ticket));
    if (Text* date = _date.Get())
        TicketTexts::ShowRowDate(*date, *ticket);
    if (GameObject* scanned = _scannedLabel.Get())
        scanned->SetActive(ticket->WasScanned);
    if (Button* share = _shareButton.Get())
        share->Owner().SetActive(!ticket->WasScanned);
    // Stays last, because an override may read the ticket, the benefit ids and the quantity set
    // above.
    ShowNetworkState(IsOnline());
}

std::vector<AccountIssueTicketRequestEntity> AccountTicketPreFabScript::BuildIssueRequests() const {
    std::vector<AccountIssueTicketRequestEntity> requests;
    if (!HasBenefitsForQuantity())
        return requests;
    // The check above keeps the index in range. A quantity of 2 with benefit ids 7, 9 and 12 gives
    // two requests, for 7 and 9.
    for (int i = 0; i < MySelectedQtyToReserve; ++i)
        requests.push_back({.BenefitId = BenefitIds[size_t(i)], .ReservationId = 0});
    return requests;
}

bool AccountTicketPreFabScript::HasBenefitsForQuantity() const {
    // The first test rejects a quantity of 0, which the second would accept for any list, even an
    // empty one.
    return MySelectedQtyToReserve > 0 && BenefitIds.size() >= size_t(MySelectedQtyToReserve);
}

void AccountTicketPreFabScript::ShowNetworkState(bool online) {
    if (Button* share = _shareButton.Get())
        share->SetInteractable(online);
}

} // namespace Zorva
