#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Zorva {

class Switch;

// Colours the two labels of the today/available switch from the colour table: the label of the
// section in view TodayAvailableSwitchActive, the other TodayAvailableSwitchInActive.
class TodayAvailableSwitchScript : public Component {
public:
    Ref<Switch> _switch;

protected:
    void Awake() override;
    void Start() override;

private:
    void ColourLabels();
};

} // namespace Zorva
