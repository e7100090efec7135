#pragma once

#include "platform/engine/Math.h"
#include "platform/ui/Text.h"

#include <string>

namespace Zorva {

class GameObject;

namespace Ui {

// A one-line text under parent showing a term in the current language, following language changes.
// The text is filled at once, so a text first shown later is never blank for a frame.
Text& MakeTermText(GameObject& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                   std::string term, float fontSize, Color color, FontWeight weight,
                   TextAlignment alignment = TextAlignment::MiddleLeft);

} // namespace Ui
} // namespace Zorva
