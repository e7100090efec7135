#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Zorva {

class MainViewManagerScript;

// The messages tab's icon. It only keeps the controller.
class InAppMessageIconScript : public Component {
public:
    static Ref<MainViewManagerScript> _mainViewManager;

    void ActivateMe() {}

protected:
    void Start() override;
};

} // namespace Zorva
