#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Zorva {

class Button;

// A plain launcher icon: a tap loads its scene over the main scene, without the mini-app registry.
class OpenAppScript : public Component {
public:
    std::string _appSceneName;
    Ref<Button> _iconButton;

    void OnIconTapped();

protected:
    // Once its settings are given (they are set after the component is added).
    void Start() override;
};

} // namespace Zorva
