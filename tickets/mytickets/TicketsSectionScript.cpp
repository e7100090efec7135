/*
 * Keeps one section's list of tickets in step with the account's refreshes and moves the section
 * between its two resting places. Start subscribes to the screen's ticket event, to language
 * changes and to the pull-to-refresh. Each response goes through UpdateAccountTickets, where the
 * derived class's SortTickets picks the entries that the row provider later reads. A pull or a
 * language change asks the screen for new data through RequestRefresh and leaves the list itself
 * alone. ShowSection and HideSection share SlideTo and then tell the derived class through
 * ShownOrHidden.
 */
#include "tickets/mytickets/TicketsSectionScript.h"

#include "core/SharedToolsScript.h"
#include "entities/tickets/AccountTicketsResponseEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/Localisation.h"
#include "platform/ui/RecyclingScrollList.h"
#include "tickets/mytickets/AccountTicketPreFabScript.h"
#include "tickets/mytickets/MyTickets.h"
#include "tickets/mytickets/TicketSorting.h"

namespace Zorva {

LoadingTipStatus TicketsSectionScript::RefreshStatus() const {
    PullToRefresh* refresh = _pullToRefresh.Get();
    return refresh ? refresh->Status() : LoadingTipStatus::None;
}

void TicketsSectionScript::Start() {
    if (MyTickets* screen = MyTickets::Instance())
        screen->OnUpdateAccountTicketsEvent.Subscribe(
            this,
            [this](std::shared_ptr<AccountTicketsResponseEntity> tickets) { UpdateAccountTickets(tickets); });
    if (Localisation* texts = Localisation::Current())
        texts->OnLanguageChanged.Subscribe(this, [this] {
            // Every section hears the change, but only the one in view asks, so a hidden one adds
            // no second request.
            if (AmIActive)
                RequestRefresh();
        });
    if (PullToRefresh* refresh = _pullToRefresh.Get()) {
        refresh->SetRowProvider([this](RecyclingScrollList& list, int index) -> ScrollListRow* {
            // Rows are made from the list as it stands at the call, so the index is checked
            // against the present size.
            if (index < 0 || size_t(index) >= _myTickets.size())
                return nullptr;
            return MakeRow(list, _myTickets[size_t(index)]);
        });
        refresh->OnRefreshRequested.Subscribe(this, [] { RequestRefresh(); });
        refresh->OnSwipe = [this](SwipeDirection direction) { return Swiped(direction); };
    }
    PlaceOnce();
    // A section that was already told to slide keeps its place; any other starts out of view.
    if (!_slidOnce)
        Transform().SetAnchoredPosition(_offScreenPosition);
}

ScrollListRow* TicketsSectionScript::MakeRow(RecyclingScrollList& list,
                                             const AccountTicketItemEntityPtr& ticket) const {
    if (!_rowTemplate)
        return nullptr;
    ScrollListRow& row = list.NewRow(_rowTemplate);
    if (auto* script = row.Owner().GetComponent<AccountTicketPreFabScript>())
        script->SetTicketInfo(ticket);
    return &row;
}

void TicketsSectionScript::PlaceOnce() {
    if (_placed)
        return;
    // Measured a single time, because after a slide AnchoredPosition may be the waiting place or a
    // point on the way.
    _placed = true;
    _onScreenPosition = Transform().AnchoredPosition();
    float parentX = 0;
    if (GameObject* parent = Owner().Parent())
        parentX = parent->Transform().WorldRect().Center().x;
    // With the parent's centre at x = 540, a resting x of 0 and a side of +1, the waiting x is 0 +
    // 1 * 6 * 540 = 3240. Without a parent both places are the same.
    _offScreenPosition = {_onScreenPosition.x + OffScreenSide() * OffScreenFactor * parentX,
                          _onScreenPosition.y};
}

void TicketsSectionScript::SlideTo(Vector2 position) {
    PlaceOnce();
    _slidOnce = true;
    SharedToolsScript::TweenMoveRect(*this, Transform(), position.x, position.y, SlideSeconds);
}

void TicketsSectionScript::ShowSection() {
    SlideTo(_onScreenPosition);
    // Set as the slide begins, not when it ends, and before ShownOrHidden, so the hook sees the
    // new state.
    AmIActive = true;
    ShownOrHidden();
}

void TicketsSectionScript::HideSection() {
    SlideTo(_offScreenPosition);
    AmIActive = false;
    ShownOrHidden();
}

void TicketsSectionScript::RequestRefresh() {
    if (MyTickets* screen = MyTickets::Instance())
        screen->UpdateAccountTicketsRequested(true);
}

void TicketsSectionScript::UpdateAccountTickets(
    const std::shared_ptr<AccountTicketsResponseEntity>& tickets) {
    // A null response leaves the former tickets on show.
    if (!tickets)
        return;
    // Replaced before ShowItems below, since the row provider reads this list.
    _myTickets = SortTickets(*tickets, DateTime::Today());
    if (GameObject* view = _listView.Get())
        view->SetActive(!_myTickets.empty());
    if (GameObject* empty = _emptyMessage.Get())
        empty->SetActive(_myTickets.empty());
    PullToRefresh* refresh = _pullToRefresh.Get();
    if (!refresh)
        return;
    refresh->ShowItems(int(_myTickets.size()));
    refresh->Refreshed();
}

} // namespace Zorva
