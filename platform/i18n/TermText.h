#pragma once

#include "platform/engine/Math.h"
#include "platform/ui/Text.h"

#include <string>

namespace Zorva {

class GameObject;

namespace Ui {

// Shows a term in the current language on a text, and again whenever the language changes. The text
// is filled at once, so a text first shown later is never blank for a frame.
void LocalizeText(Text& text, std::string term);

// A one-line text under parent showing a term as LocalizeText does.
Text& MakeTermText(GameObject& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                   std::string term, float fontSize, Color color, FontWeight weight,
                   TextAlignment alignment = TextAlignment::MiddleLeft);

} // namespace Ui
} // namespace Zorva
