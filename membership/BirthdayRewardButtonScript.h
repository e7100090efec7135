#pragma once

#include "platform/engine/Component.h"

namespace Zorva {

// Opens the birthday reward mini-app: registers it when the button first becomes active, and on a tap
// closes the tab the button is on and loads the mini-app.
class BirthdayRewardButtonScript : public Component {
public:
    void OnBirthdayRewardClicked();

protected:
    void Start() override;
};

} // namespace Zorva
