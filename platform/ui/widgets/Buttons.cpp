/*
 * Builds the themed buttons out of the Ui helpers. A labelled button is a plain Ui button whose
 * radius and label are then restyled from a ButtonStyle and whose text is bound to a term. The
 * menu row is a card with its own Button, where title and caption go through a column layout while
 * the disc and chevron are placed by hand beside them.
 */
#include "platform/ui/widgets/Buttons.h"

#include "platform/engine/GameObject.h"
#include "platform/i18n/TermText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Texts.h"

namespace Zorva::Widgets {

namespace {

constexpr float MenuRowHeight = 220;
constexpr float DiscSize = 132;

} // namespace

Button& MakePrimaryButton(GameObject& parent, std::string name, std::string term, const ButtonStyle& style) {
    auto& object = parent.CreateChild(std::move(name));
    Ui::LayoutOf(object).SetPreferredHeight(style.Height);
    // The label starts empty, since LocalizeText below gives it its words from the term.
    auto& button = Ui::MakeButton(object, "", style.Face, style.Label.Ink, style.Label.Size);
    if (auto* face = object.GetComponent<Image>())
        face->SetCornerRadius(style.Radius);
    if (GameObject* label = object.Find("Label")) {
        if (auto* text = label->GetComponent<Text>()) {
            text->SetStyle(style.Label);
            Ui::LocalizeText(*text, std::move(term));
        }
    }
    return button;
}

Button& MakeSecondaryButton(GameObject& parent, std::string name, std::string term,
                            const ButtonStyle& style) {
    // The build is the same as the primary button's; what differs is the style that the header
    // gives by default.
    return MakePrimaryButton(parent, std::move(name), std::move(term), style);
}

Button& MakeMenuRow(GameObject& parent, std::string name, char32_t icon, std::string titleTerm,
                    std::string captionTerm) {
    auto& row = parent.CreateChild(std::move(name));
    Ui::LayoutOf(row).SetPreferredHeight(MenuRowHeight);
    auto& face = Ui::MakeImage(row, Theme::Card, Theme::CardRadius);
    auto& button = row.AddComponent<Button>();
    button.TargetGraphic = &face;
    // The title over the caption, between the disc on the left and the chevron on the right.
    Ui::MakeColumn(row, 14, {.Left = 212, .Right = 128}, Alignment::MiddleLeft);
    // The disc spans 44 to 176 from the left, so 36 are left before the text column, which begins
    // at 212.
    auto& disc = Ui::MakeObject(row, "IconDisc", {0, 0.5f}, {44, 0}, {DiscSize, DiscSize});
    Ui::KeepOutOfLayout(disc);
    Ui::MakeImage(disc, Theme::Accent, DiscSize / 2).SetRaycastTarget(false);
    Ui::MakeIcon(disc, "Icon", {0.5f, 0.5f}, {0, 0}, 84, icon, Color::White());
    MakeTermText(row, "Title", std::move(titleTerm), Theme::SectionTitle);
    MakeTermText(row, "Caption", std::move(captionTerm), Theme::Caption);
    auto& chevron = Ui::MakeIcon(row, "Chevron", {1, 0.5f}, {-32, 0}, 80, Icons::NavigateNext, Theme::Muted);
    // Out of the column, or it would be stacked under the caption. Its 80 wide box ends 32 from
    // the right edge, so it takes up 112 of the 128 the column keeps free there.
    Ui::KeepOutOfLayout(chevron.Owner());
    return button;
}

} // namespace Zorva::Widgets
