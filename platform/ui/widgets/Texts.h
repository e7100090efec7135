#pragma once

#include "platform/ui/TextStyle.h"

#include <string>

namespace Zorva {

class GameObject;
class Text;

namespace Widgets {

// A text under parent showing a term in the current language, and again when the language changes.
// It has no place of its own: a container places it, at the size its words take.
Text& MakeTermText(GameObject& parent, std::string name, std::string term, const TextStyle& style);
// The title of a card or of one of its sections.
Text& MakeSectionTitle(GameObject& parent, std::string name, std::string term);
// A text that shows a value rather than a term (a number, a name, a version).
Text& MakeLabel(GameObject& parent, std::string name, std::string text, const TextStyle& style);

} // namespace Widgets
} // namespace Zorva
