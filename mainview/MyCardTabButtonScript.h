#pragma once

#include "platform/engine/Component.h"

namespace Zorva {

// The my-card tab button (its own object): shown only while the controller says so (an active
// member outside the home menu); it starts hidden.
class MyCardTabButtonScript : public Component {
public:
    void OnShowMe(bool showMe);

protected:
    void Start() override;
};

} // namespace Zorva
