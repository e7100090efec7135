#pragma once

#include "platform/ui/TextStyle.h"
#include "platform/ui/Theme.h"

#include <string>

namespace Zorva {

class GameObject;
class Button;

namespace Widgets {

// How a button with a label looks, and the height it asks of its container.
struct ButtonStyle {
    Color Face = Theme::Night;
    TextStyle Label = Theme::ButtonLabel;
    float Height = Theme::ControlHeight;
    float Radius = Theme::ControlRadius;
};

// The call to action of a card: a filled button.
inline constexpr ButtonStyle Primary{};
// A way elsewhere: the label alone, on a face that shows only when pressed.
inline constexpr ButtonStyle Secondary{Color::White().WithAlpha(0),
                                       Theme::ButtonLabel.WithInk(Theme::Night).WithSize(40), 108,
                                       Theme::ControlRadius};

// A button under parent with a label ("Label") showing a term in the current language.
Button& MakePrimaryButton(GameObject& parent, std::string name, std::string term,
                          const ButtonStyle& style = Primary);
Button& MakeSecondaryButton(GameObject& parent, std::string name, std::string term,
                            const ButtonStyle& style = Secondary);

// A wide card that reads as one big button: an icon in a coloured disc ("IconDisc"), a title
// ("Title") over a caption ("Caption"), and a chevron ("Chevron").
Button& MakeMenuRow(GameObject& parent, std::string name, char32_t icon, std::string titleTerm,
                    std::string captionTerm);

} // namespace Widgets
} // namespace Zorva
