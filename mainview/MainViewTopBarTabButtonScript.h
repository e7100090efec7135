#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Zorva {

class GameObject;
class Toggle;

// One button of the overlay's tab bar: a toggle that opens and closes its tab view.
class MainViewTopBarTabButtonScript : public Component {
public:
    // The panel this button opens and closes (it carries a MainViewTopBarTabViewScript).
    Ref<GameObject> _myTabView;
    // The toggle on this button's object, looked up at start.
    Ref<Toggle> _myToggle;

    // Seconds after which an auto-close request closes the tab.
    static constexpr float AutoCloseSeconds = 15.0f;

    // Switches the toggle (which opens or closes the view when its state changes); with autoClose,
    // switches it off again 15 seconds later. Earlier requests are not cancelled.
    void ToggleTabButton(bool toggleState, bool autoClose);
    void ToggleTabButtonOff();

    // The toggle's value-changed handler.
    void OnLocationDiscountNotificationsClicked(bool clickState);

protected:
    void Start() override;

private:
    Toggle* MyToggle();
};

} // namespace Zorva
