/*
 * Builds the large surfaces of a screen: full-size coloured layers that stay out of the parent's
 * layout, and a panel whose title band and body are placed from fixed measures.
 */
#include "platform/ui/widgets/Panels.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Texts.h"

namespace Zorva::Widgets {

namespace {

// The title band of a panel: the title inset from the upper left, the close button from the right.
constexpr float Inset = 48;
constexpr float TitleTop = 40;
constexpr float CloseSize = 112;
// The body starts under the title with 34 units between them: 40 + TitleHeight + 34.
constexpr float BodyTop = TitleTop + Theme::TitleHeight + 34;

} // namespace

Image& MakeBackground(GameObject& parent, Color color) {
    auto& background = Ui::MakeFill(parent, "Background");
    // Without this a parent that stacks its children would give the background a place of its own
    // in the row or column.
    Ui::KeepOutOfLayout(background);
    return Ui::MakeImage(background, color);
}

GameObject& MakeScrim(GameObject& parent, std::string name, Color color) {
    auto& scrim = Ui::MakeFill(parent, std::move(name));
    Ui::KeepOutOfLayout(scrim);
    Ui::MakeImage(scrim, color);
    return scrim;
}

TitledPanel MakeTitledPanel(GameObject& parent, std::string name, std::string titleTerm,
                            std::string closeName, std::string bodyName) {
    auto& panel = parent.CreateChild(std::move(name));
    Ui::MakeImage(panel, Theme::Paper);
    MakeTermText(panel, "Title", std::move(titleTerm), Theme::ScreenTitle)
        .Owner()
        .Transform()
        .SetAnchor({0, 1}, {Inset, -TitleTop}, {800, Theme::TitleHeight});
    auto& closeObject =
        Ui::MakeObject(panel, std::move(closeName), {1, 1}, {-40, -34}, {CloseSize, CloseSize});
    auto& close =
        Ui::MakeIconButton(closeObject, Icons::Close, Theme::Night, Color::White(), CloseSize * 0.64f);
    auto& body = panel.CreateChild(std::move(bodyName));
    // Stretched over the panel with the pivot on its top edge: moved down by BodyTop and made
    // shorter by the same amount, so the bottom edge stays on the panel's.
    body.Transform().Set({0, 0}, {1, 1}, {0.5f, 1}, {0, -BodyTop}, {0, -BodyTop});
    return {panel, close, body};
}

} // namespace Zorva::Widgets
