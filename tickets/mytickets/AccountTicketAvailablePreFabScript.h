#pragma once

#include "tickets/mytickets/AccountTicketPreFabScript.h"

namespace Zorva {

// A row of the available list: an entitlement to get (issue) or reserve first, or a ticket
// reserved for a later day, with its quantity.
class AccountTicketAvailablePreFabScript : public AccountTicketPreFabScript {
public:
    static constexpr const char* TemplateName = "AvailableTicket";

    Ref<Text> _qty;
    Ref<Button> _getTicketButton;

    void SetTicketInfo(const AccountTicketItemEntityPtr& ticket) override;
    void OnGetTicketClicked();
    void OnShareClicked() override;

    // Builds the inside of a new row (the row template of the available list).
    static void BuildRow(GameObject& row);

protected:
    void Start() override;
    void ShowNetworkState(bool online) override;

private:
    bool IsUnissued() const;
};

} // namespace Zorva
