#pragma once

#include "platform/engine/Component.h"

namespace Zorva {

// Opens the sign-in help page; it can be tapped only while the app is online.
class INeedHelpButtonScript : public Component {
public:
    void OnHelpClicked();

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Zorva
