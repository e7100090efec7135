#pragma once

#include "tickets/mytickets/AccountTicketPreFabScript.h"

namespace Zorva {

class Image;

// A row of the today list: the whole row opens the ticket's scannable page; its background tells
// whether the ticket was used.
class AccountTicketTodayPreFabScript : public AccountTicketPreFabScript {
public:
    static constexpr const char* TemplateName = "TodayTicket";

    Ref<Button> _selectButton;
    Ref<Image> _background;

    void SetTicketInfo(const AccountTicketItemEntityPtr& ticket) override;
    void OnSelectClicked();
    void OnShareClicked() override;

    // Builds the inside of a new row (the row template of the today list).
    static void BuildRow(GameObject& row);

protected:
    void Start() override;
};

} // namespace Zorva
