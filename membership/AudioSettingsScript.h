#pragma once

#include "mainview/MainViewEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Zorva {

class Toggle;

// The sound switch of the profile tab: it shows the master sound setting and changes it.
class AudioSettingsScript : public Component {
public:
    Ref<Toggle> _mainAudioToggle;

    // Sets the switch from the stored setting (without telling anyone: nothing changed).
    void InitToggleState();
    void OnTabsViewActivated(int activate, TabsEnum tab);
    void OnMainAudioToggled(bool isOn);

protected:
    void Start() override;
};

} // namespace Zorva
