#pragma once

#include "platform/ui/TextStyle.h"

#include <string>

namespace Zorva {

class GameObject;
class Text;

namespace Widgets {

// How a message box looks: its text, and a face behind it when the face is not clear.
struct MessageStyle {
    TextStyle Text;
    Color Face = Color::Clear();
    float Radius = 24;
    float Inset = 0; // between the face's edge and the text
};

// A box under parent that shows one message at a time, in its child "Text" (wrapped). It asks its
// container for a fixed height, so what follows stays where it is whether a message shows or not.
GameObject& MakeMessageBox(GameObject& parent, std::string name, const MessageStyle& style, float height);
// An alert: a wrapped text on the object itself, with room for a few lines (kept while hidden too).
Text& MakeAlertText(GameObject& parent, std::string name, const TextStyle& style, float height);

} // namespace Widgets
} // namespace Zorva
