#pragma once

#include "platform/engine/Math.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Theme.h"

#include <string>

namespace Zorva {

class GameObject;

namespace Widgets {

// How a card looks and spaces what it holds.
struct CardStyle {
    Color Face = Theme::Card;
    // A rim around the face, RimWidth wide, when it is not clear: the card's own picture is then the
    // rim, and the face a child "Face" inside it.
    Color Rim = Color::Clear();
    float RimWidth = 0;
    float Radius = Theme::CardRadius;
    Padding Inside{48, 48, 44, 24};
    float Spacing = 16;
    Alignment Align = Alignment::UpperLeft;
    // Children fill the card's width (else they keep theirs and sit by Align).
    bool Stretch = true;
    // Its children go in a column (else each is placed where the caller puts it).
    bool Stacks = true;
};

// A rounded card under parent whose children go in a column down it. It takes the size it is given
// (by its container, or by the caller), or its content's height when told to fit it.
GameObject& MakeCard(GameObject& parent, std::string name, const CardStyle& style = {});

} // namespace Widgets
} // namespace Zorva
