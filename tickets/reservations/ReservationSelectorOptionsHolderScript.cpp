/*
 * Shows slots in a recycling list whose rows come from one of two templates. Make builds the list,
 * registers both templates and attaches the holder. Each fill then replaces `_shown` and the
 * maximum, which the row provider reads whenever the list asks for a row.
 */
#include "tickets/reservations/ReservationSelectorOptionsHolderScript.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RecyclingScrollList.h"
#include "platform/ui/ScrollListRow.h"
#include "platform/ui/widgets/Controls.h"
#include "tickets/reservations/ReservationOptions.h"
#include "tickets/reservations/SelectableReservationItemPreFabScript.h"

namespace Zorva {

ReservationSelectorOptionsHolderScript& ReservationSelectorOptionsHolderScript::Make(GameObject& parent) {
    RecyclingScrollList& list = Widgets::MakeScrollList(parent, "SlotList");
    list.SetSpacing(8);
    list.EstimatedRowHeight = 420;
    // Both templates are registered here because the provider asks for them by name.
    list.AddTemplate(SelectableReservationItemPreFabScript::SingleTemplate,
                     SelectableReservationItemPreFabScript::BuildSingle);
    list.AddTemplate(SelectableReservationItemPreFabScript::MultiTimeTemplate,
                     SelectableReservationItemPreFabScript::BuildMultiTime);
    auto& holder = list.Owner().AddComponent<ReservationSelectorOptionsHolderScript>();
    holder._list = &list;
    return holder;
}

void ReservationSelectorOptionsHolderScript::SetReservationSelectionOptions(
    const std::vector<AvailableReservationEntity>& reservationOptions, int maxQtySelectable) {
    // Replaced before the list is told anything, since the provider indexes `_shown` without a
    // check of its own and the item count must match it.
    _shown = ReservationOptions::Fold(reservationOptions);
    _maxQtySelectable = maxQtySelectable;
    if (!_list->IsInitialised()) {
        _list->Initialise(int(_shown.size()), [this](RecyclingScrollList& list, int index) -> ScrollListRow* {
            const AvailableReservationEntity& slot = _shown[size_t(index)];
            // Only a slot folded with open times carries this list, so its being non-empty picks
            // the template with the dropdown.
            bool multi = !slot.ListOfReservationIdsAndTimes.empty();
            ScrollListRow& row = list.NewRow(multi ? SelectableReservationItemPreFabScript::MultiTimeTemplate
                                                   : SelectableReservationItemPreFabScript::SingleTemplate);
            row.Owner().GetComponent<SelectableReservationItemPreFabScript>()->SetReservation(
                slot, _maxQtySelectable);
            return &row;
        });
        return;
    }
    // The provider from the first fill stays in use, as it reads the members and not a copy. The
    // count alone does not show that contents changed, so the rows on show are refreshed too.
    _list->SetItemCount(int(_shown.size()));
    _list->RefreshAllShownRows();
}

} // namespace Zorva
