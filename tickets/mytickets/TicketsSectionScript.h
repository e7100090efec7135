#pragma once

#include "entities/tickets/AccountTicketItemEntity.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/time/DateTime.h"
#include "platform/ui/widgets/PullToRefresh.h"

#include <memory>
#include <vector>

namespace Zorva {

class RecyclingScrollList;
class ScrollListRow;
struct AccountTicketsResponseEntity;

// What both sections of My Tickets share: their list of tickets from each refresh, the list view
// under pull-to-refresh (item 0 the tip row, item i the row of ticket i - 1), the swipe to the other
// section, and the slide in and out of view.
class TicketsSectionScript : public Component {
public:
    static constexpr float SlideSeconds = 0.25f;
    // How far off screen a hidden section waits, in widths of its parent's place.
    static constexpr float OffScreenFactor = 6;

    // The list view's object holds the recycling list and its pull-to-refresh.
    Ref<PullToRefresh> _pullToRefresh;
    Ref<GameObject> _listView;
    // Said instead of the list while the section has no tickets.
    Ref<GameObject> _emptyMessage;
    // The list's row template; its row script shows the ticket.
    const char* _rowTemplate = nullptr;

    bool AmIActive = false;

    const std::vector<AccountTicketItemEntityPtr>& Tickets() const { return _myTickets; }
    LoadingTipStatus RefreshStatus() const;

    void ShowSection();
    void HideSection();
    Vector2 OnScreenPosition() const { return _onScreenPosition; }
    Vector2 OffScreenPosition() const { return _offScreenPosition; }

    // Sorts a refresh into the section's list and shows it.
    void UpdateAccountTickets(const std::shared_ptr<AccountTicketsResponseEntity>& tickets);

protected:
    void Start() override;

    virtual std::vector<AccountTicketItemEntityPtr> SortTickets(const AccountTicketsResponseEntity& tickets,
                                                                DateTime today) const = 0;
    // A sideways drag further than the threshold; true ends the drag's handling.
    virtual bool Swiped(SwipeDirection direction) = 0;
    // +1 waits to the right, -1 to the left.
    virtual float OffScreenSide() const = 0;
    virtual void ShownOrHidden() {}

    static void RequestRefresh();

private:
    ScrollListRow* MakeRow(RecyclingScrollList& list, const AccountTicketItemEntityPtr& ticket) const;
    void PlaceOnce();
    void SlideTo(Vector2 position);

    std::vector<AccountTicketItemEntityPtr> _myTickets;
    Vector2 _onScreenPosition{};
    Vector2 _offScreenPosition{};
    bool _placed = false;
    bool _slidOnce = false;
};

} // namespace Zorva
