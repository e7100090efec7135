/*
 * Joins the history's items to a recycling list with pull to refresh. Make puts the list, the pull
 * component and this holder on one object; rows are then filled by index from _items, and a pull
 * is passed on to whoever set OnRefreshRequested.
 */
#include "tickets/history/TicketHistoryListHolderScript.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RecyclingScrollList.h"
#include "platform/ui/ScrollListRow.h"
#include "platform/ui/widgets/Controls.h"
#include "platform/ui/widgets/PullToRefresh.h"
#include "tickets/history/PurchaseHistoryPreFabScript.h"

namespace Zorva {

TicketHistoryListHolderScript& TicketHistoryListHolderScript::Make(GameObject& parent) {
    RecyclingScrollList& list = Widgets::MakeScrollList(parent, "HistoryList");
    list.SetSpacing(4);
    list.EstimatedRowHeight = 180;
    list.AddTemplate(PurchaseHistoryPreFabScript::Template, PurchaseHistoryPreFabScript::Build);
    auto& pull = list.Owner().AddComponent<PullToRefresh>();
    auto& holder = list.Owner().AddComponent<TicketHistoryListHolderScript>();
    holder._pull = &pull;
    // Reads the holder's _items at each call, so a replaced list needs no new provider. An index
    // past the end still gets a row, just without an item bound to it.
    pull.SetRowProvider([&holder](RecyclingScrollList& rows, int index) -> ScrollListRow* {
        ScrollListRow& row = rows.NewRow(PurchaseHistoryPreFabScript::Template);
        if (size_t(index) < holder._items.size())
            row.Owner().GetComponent<PurchaseHistoryPreFabScript>()->SetPurchaseHistoryDetails(
                holder._items[size_t(index)]);
        return &row;
    });
    return holder;
}

void TicketHistoryListHolderScript::Start() {
    _pull->OnRefreshRequested.Subscribe(this, [this] {
        // Calling an empty std::function throws, so a holder without a listener must skip the
        // call.
        if (OnRefreshRequested)
            OnRefreshRequested();
    });
}

void TicketHistoryListHolderScript::UpdateTicketHistoryList(
    const std::shared_ptr<std::vector<AccountTicketItemEntityPtr>>& ticketHistoryList) {
    if (ticketHistoryList) {
        _items = *ticketHistoryList;
        // _items has to be replaced before this call, since the row provider takes its entries
        // from there.
        _pull->ShowItems(int(_items.size()));
    }
    // Also runs for null, so that a refresh which brought no list still ends.
    _pull->Refreshed();
}

} // namespace Zorva
