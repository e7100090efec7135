#pragma once

#include "platform/engine/Component.h"

#include <functional>

namespace Zorva {

class GameObject;
class SetValidationOptionButtonScript;
struct AccountValidationOptionsResponseEntity;

// Builds the destination buttons inside its own object: the account's e-mail first, then each phone
// number that can take a text message, in the order the service listed them.
class ValidationOptionsSelectionsObjectScript : public Component {
public:
    // The button template: makes one destination button under the given parent (set in the scene).
    std::function<SetValidationOptionButtonScript&(GameObject& parent)>
        _validationOptionDestinationButtonPreFab;

    // Destroys the buttons there are and, for a successful answer, makes the new ones.
    void BuildDestinationButtons(const AccountValidationOptionsResponseEntity* answer);

    // Height of one button and the gap below it, in layout units; the row shrinks when many
    // destinations have to share the space.
    float RowHeight = 124;
    float RowGap = 20;
};

} // namespace Zorva
