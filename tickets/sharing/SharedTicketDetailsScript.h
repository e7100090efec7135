#pragma once

#include "entities/tickets/AccountTicketItemEntity.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace Zorva {

class GameObject;
class Text;

// The summary of the tickets being shared: the first entry's title, date and quantity.
class SharedTicketDetailsScript : public Component {
public:
    static SharedTicketDetailsScript& Make(GameObject& parent);

    void SetDetails(const std::vector<AccountTicketItemEntityPtr>& ticketItems);

    Ref<Text> Title, Date, Quantity;
};

} // namespace Zorva
