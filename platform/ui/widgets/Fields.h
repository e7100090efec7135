#pragma once

#include "platform/ui/InputField.h"
#include "platform/ui/Theme.h"

#include <string>

namespace Zorva {

class GameObject;

namespace Widgets {

// A one-line text entry on a thin rim, so it stands out on a white card: the slot (the rim) under
// parent, the field inside it with its "Text" and "Placeholder" (a term in the current language).
InputField& MakeTextField(GameObject& parent, std::string slotName, std::string fieldName,
                          std::string placeholderTerm, InputContentType type,
                          float height = Theme::ControlHeight);

} // namespace Widgets
} // namespace Zorva
