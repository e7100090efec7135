/*
 * Builds a rounded card, either as one picture or as a rim with a smaller face inside it, and
 * gives it a column layout if the style stacks its children.
 */
#include "platform/ui/widgets/Card.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/UiBuilder.h"

namespace Zorva::Widgets {

GameObject& MakeCard(GameObject& parent, std::string name, const CardStyle& style) {
    auto& card = parent.CreateChild(std::move(name));
    if (style.Rim.a > 0 && style.RimWidth > 0) {
        Ui::MakeImage(card, style.Rim, style.Radius);
        auto& face = Ui::MakeFill(card, "Face", style.RimWidth);
        Ui::KeepOutOfLayout(face);
        // The radius shrinks by the rim's width to keep both curves concentric: 40 with a rim of 4
        // gives 36.
        Ui::MakeImage(face, style.Face, style.Radius - style.RimWidth).SetRaycastTarget(false);
    } else {
        Ui::MakeImage(card, style.Face, style.Radius);
    }
    if (style.Stacks)
        Ui::MakeColumn(card, style.Spacing, style.Inside, style.Align).SetStretchChildren(style.Stretch);
    return card;
}

} // namespace Zorva::Widgets
