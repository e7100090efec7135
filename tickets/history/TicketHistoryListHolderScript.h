#pragma once

#include "entities/tickets/AccountTicketItemEntity.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace Zorva {

class GameObject;
class PullToRefresh;
class RecyclingScrollList;

// The history list: the refresh tip row, then one row per item; pulled down far enough it asks for
// a refresh. There is no sideways swipe.
class TicketHistoryListHolderScript : public Component {
public:
    static TicketHistoryListHolderScript& Make(GameObject& parent);

    // Null leaves the rows on screen as they are.
    void UpdateTicketHistoryList(
        const std::shared_ptr<std::vector<AccountTicketItemEntityPtr>>& ticketHistoryList);

    std::function<void()> OnRefreshRequested;

    const std::vector<AccountTicketItemEntityPtr>& Items() const { return _items; }
    PullToRefresh& Refresh() { return *_pull; }

protected:
    void Start() override;

private:
    Ref<PullToRefresh> _pull;
    std::vector<AccountTicketItemEntityPtr> _items;
};

} // namespace Zorva
