#pragma once

#include "platform/engine/Math.h"

#include <string>

namespace Zorva {

class GameObject;
class Image;
class Button;

namespace Widgets {

// A screen's background: "Background" filling the parent, out of its layout.
Image& MakeBackground(GameObject& parent, Color color);
// A layer filling the parent that catches every tap: behind a dialog, or over a screen while it
// waits. Out of the parent's layout.
GameObject& MakeScrim(GameObject& parent, std::string name, Color color);

// A screen under the top bar: a title (a term) at the upper left, a round close button at the upper
// right, and below them a body ("Body" unless named) for what the screen shows. Its size is the
// caller's.
struct TitledPanel {
    GameObject& Panel;
    Button& Close;
    GameObject& Body;
};
TitledPanel MakeTitledPanel(GameObject& parent, std::string name, std::string titleTerm,
                            std::string closeName, std::string bodyName = "Body");

} // namespace Widgets
} // namespace Zorva
