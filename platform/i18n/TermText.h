#pragma once

#include "platform/ui/Text.h"

#include <string>

namespace Zorva {

class GameObject;

namespace Ui {

// Shows a term in the current language on a text, and again whenever the language changes. The text
// is filled at once, so a text first shown later is never blank for a frame.
void LocalizeText(Text& text, std::string term);

} // namespace Ui
} // namespace Zorva
