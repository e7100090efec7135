#pragma once

#include "entities/tickets/AccountTicketsResponseEntity.h"
#include "entities/tickets/ShareTicketResponseEntity.h"
#include "entities/tickets/SharedTicketDestinationEntity.h"

#include <functional>
#include <memory>
#include <vector>

namespace Zorva {

// What the share screen asks of the my-tickets screen that opened it.
struct ShareCallbacks {
    using TicketsAnswer = std::function<void(std::shared_ptr<AccountTicketsResponseEntity>)>;
    using ShareAnswer = std::function<void(std::shared_ptr<ShareTicketResponseEntity>)>;
    // Refreshes the tickets: with the screen's update event when true, else to `function` alone.
    // Gives whether an answer comes.
    std::function<bool(bool invokeUpdateEvent, TicketsAnswer function)> UpdateAccountTicketsRequested;
    // Raises the loading indicator and sends the tickets; gives whether an answer comes.
    std::function<bool(const std::vector<int>& ticketIds,
                       const SharedTicketDestinationEntity& ticketDestination, ShareAnswer function)>
        ShareTickets;
    // The my-tickets screen's own back action, put back on top when the share screen closes.
    std::function<void()> GoBackToMainView;
};

} // namespace Zorva
