#pragma once

#include "platform/engine/Component.h"

namespace Zorva {

class Button;
class GameObject;

// The button that opens the history panel. When it first starts it closes the panel.
class ViewPurchaseHistoryButtonScript : public Component {
public:
    static Button& Make(GameObject& parent, const char* name = "ViewPurchaseHistoryButton");

    void OnViewTicketHistoryClicked();

protected:
    void Start() override;
};

} // namespace Zorva
