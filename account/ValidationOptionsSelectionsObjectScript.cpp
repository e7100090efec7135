/*
 * Replaces the children of its own object with one button per destination of an answer. It clears
 * the old buttons, gathers the destinations into a list, works out a row height that fits the
 * space, and then creates the buttons from top to bottom.
 */
#include "account/ValidationOptionsSelectionsObjectScript.h"

#include "account/SetValidationOptionButtonScript.h"
#include "entities/account/AccountValidationOptionsResponseEntity.h"
#include "entities/account/ValidationTypeEnum.h"
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <vector>

namespace Zorva {

void ValidationOptionsSelectionsObjectScript::BuildDestinationButtons(
    const AccountValidationOptionsResponseEntity* answer) {
    // Detach the old buttons at once so that the new ones take their names and places now; they go
    // at the end of the frame.
    std::vector<GameObject*> old;
    // Copied first, because destroying a child takes it out of the list this loop walks.
    for (const auto& child : Owner().Children())
        old.push_back(child.get());
    for (GameObject* child : old) {
        child->SetActive(false);
        child->Destroy();
    }
    // Checked after the clearing, so a null or failed answer leaves the object empty.
    if (!answer || answer->ResponseCode != 0 || !_validationOptionDestinationButtonPreFab)
        return;

    struct Destination {
        ValidationTypeEnum Type;
        std::string Value;
        std::string Title;
        std::string Name;
    };
    std::vector<Destination> destinations;
    destinations.push_back(
        {ValidationTypeEnum::Email, answer->Email, "Send to " + answer->Email.Text(), "EmailDestinationButton"});
    int index = 0;
    // The unformatted number is the value the button works with, the other one is for its title.
    // Names count from 1: PhoneDestinationButton1, PhoneDestinationButton2.
    for (const auto& phone : answer->HashedPhoneNumbers)
        destinations.push_back({ValidationTypeEnum::Phone, phone.UnformattedPhoneNumber,
                                "Text to " + phone.PhoneNumber.Text(),
                                "PhoneDestinationButton" + std::to_string(++index)});

    float available = Owner().Transform().SizeDelta().y;
    float step = RowHeight + RowGap;
    // Five destinations need 5 * 144 = 720 units. With 600 available the step becomes 120, the gap
    // min(20, 18) = 18 and the height 102. A size of 0 or less leaves the full step.
    if (available > 0 && step * float(destinations.size()) > available)
        step = available / float(destinations.size());
    float height = std::min(RowHeight, step - std::min(RowGap, step * 0.15f));
    float y = 0;
    for (const auto& destination : destinations) {
        SetValidationOptionButtonScript& button = _validationOptionDestinationButtonPreFab(Owner());
        GameObject& object = button.Owner();
        object.SetName(destination.Name);
        auto& rect = object.Transform();
        // Offsets from the top edge are negative going down: 0, -144, -288 at the full step.
        rect.SetAnchor({0.5f, 1}, {0, -y}, {rect.SizeDelta().x, height});
        button.SetValidationOption(destination.Type, destination.Value, destination.Title);
        object.SetActive(true);
        y += step;
    }
}

} // namespace Zorva
