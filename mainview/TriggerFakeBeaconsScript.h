#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Zorva {

class Button;
class GameObject;

// The beacon test panel: an opening button shows a selection of three test beacons; each sends one
// simulated beacon detection to the main view controller and hides the selection again. The panel
// hides itself the first time it becomes active, so a normal run never shows it.
class TriggerFakeBeaconsScript : public Component {
public:
    Ref<Button> _triggerBeaconSelectionViewButton;
    Ref<Button> _closeBeaconSelectionViewButton;
    Ref<GameObject> _fakeBeaconSelectionView;
    Ref<Button> _selectBeacon1Button;
    Ref<Button> _selectBeacon2Button;
    Ref<Button> _selectBeacon3Button;

    // Sends the test beacon of that button (1 to 3) and hides the selection.
    void SelectBeacon(int number);
    void ShowSelection(bool show);

    // The panel, inactive until shown: "FakeBeacons" with "OpenButton" and "Selection" holding
    // "Beacon1Button" to "Beacon3Button" and "CloseButton".
    static TriggerFakeBeaconsScript& Build(GameObject& parent);

protected:
    void Start() override;
};

} // namespace Zorva
