/*
 * Builds texts that keep their place in a layout: each asks for a fixed height and holds on to it
 * while hidden, and starts out empty for the caller to fill.
 */
#include "platform/ui/widgets/Messages.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace Zorva::Widgets {

GameObject& MakeMessageBox(GameObject& parent, std::string name, const MessageStyle& style, float height) {
    auto& box = parent.CreateChild(std::move(name));
    auto& size = Ui::LayoutOf(box);
    size.SetPreferredHeight(height);
    size.SetKeepRoomWhenHidden(true);
    // A fully clear face gets no image at all, so such a box consists of its text alone.
    if (style.Face.a > 0)
        Ui::MakeImage(box, style.Face, style.Radius);
    // The text sits on a child, so the inset separates it from the face.
    Ui::MakeText(Ui::MakeFill(box, "Text", style.Inset), "", style.Text);
    return box;
}

Text& MakeAlertText(GameObject& parent, std::string name, const TextStyle& style, float height) {
    auto& object = parent.CreateChild(std::move(name));
    auto& size = Ui::LayoutOf(object);
    size.SetPreferredHeight(height);
    size.SetKeepRoomWhenHidden(true);
    return Ui::MakeText(object, "", style);
}

} // namespace Zorva::Widgets
