/*
 * Makes the menu row that opens the ticket history and connects its click to the panel. Both
 * requests go through the panel's OnActivateDeactivateMe, 1 to open and 0 to close, and are
 * skipped while no panel instance exists.
 */
#include "tickets/history/ViewPurchaseHistoryButtonScript.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/widgets/Buttons.h"
#include "tickets/history/TicketHistoryViewScript.h"

namespace Zorva {

Button& ViewPurchaseHistoryButtonScript::Make(GameObject& parent, const char* name) {
    Button& button =
        Widgets::MakeMenuRow(parent, name, Icons::Ticket, "TicketHistory Open", "TicketHistory OpenCaption");
    // Has to sit on the button's own object, because Start looks for the Button there.
    button.Owner().AddComponent<ViewPurchaseHistoryButtonScript>();
    return button;
}

void ViewPurchaseHistoryButtonScript::Start() {
    if (auto* button = Owner().GetComponent<Button>())
        button->OnClick.Subscribe(this, [this] { OnViewTicketHistoryClicked(); });
    // Has no effect on a panel that is already hidden.
    if (auto* view = TicketHistoryViewScript::Instance())
        view->OnActivateDeactivateMe(0);
}

void ViewPurchaseHistoryButtonScript::OnViewTicketHistoryClicked() {
    if (auto* view = TicketHistoryViewScript::Instance())
        view->OnActivateDeactivateMe(1);
}

} // namespace Zorva
