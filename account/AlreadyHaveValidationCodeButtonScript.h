#pragma once

#include "platform/engine/Component.h"

namespace Zorva {

// Opens the code entry directly, for a visitor who already received a code.
class AlreadyHaveValidationCodeButtonScript : public Component {
public:
    void OnButtonClicked();

protected:
    void Start() override;
};

} // namespace Zorva
