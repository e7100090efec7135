#pragma once

#include "platform/engine/Component.h"

namespace Zorva {

// Shows the overlay's tab bar (its own object) while the controller asks for it: for a value of
// the overlay tabs event greater than 0, hidden otherwise.
class MainSceneTabsScript : public Component {
public:
    void OnActivateDeactivateOverlayTabs(int activate);

protected:
    void Start() override;
};

} // namespace Zorva
