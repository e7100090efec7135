/*
 * Builds the common look of a ticket row from code: a card with a column of texts, a scanned label
 * and side buttons. The label and the buttons are taken out of the column's layout and anchored to
 * the card's right edge, in the strip the texts leave free.
 */
#include "tickets/mytickets/TicketRowLook.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Buttons.h"
#include "platform/ui/widgets/Texts.h"

namespace Zorva::TicketRowLook {

namespace {

constexpr float SideButtonWidth = 260;
constexpr float SideButtonHeight = 100;
// 260 + 80 = 340 units stay clear of text, more than the width of a button or the scanned label.
constexpr float TextsRight = SideButtonWidth + 80;

} // namespace

RowParts MakeRow(GameObject& row, float height) {
    Ui::LayoutOf(row).SetPreferredHeight(height);
    auto& card = Ui::MakeFill(row, "Card");
    Ui::SetInsets(card, {0, 0, 10, 10});
    Ui::MakeImage(card, Theme::Card, Theme::CardRadius);
    Ui::MakeColumn(card, 10, {.Left = 56, .Right = TextsRight}, Alignment::MiddleLeft);
    auto& title = Widgets::MakeLabel(card, "Title", "", Theme::SectionTitle.WithSize(46));
    auto& date = Widgets::MakeLabel(card, "Date", "", Theme::Caption);
    auto& scanned = Ui::MakeObject(card, "ScannedLabel", {1, 0.5f}, {-40, 0}, {SideButtonWidth, 84});
    Ui::KeepOutOfLayout(scanned);
    // A corner radius of 42 is half the label's height of 84, so its ends are fully round. It
    // takes no raycasts, so it does not catch taps meant for the row.
    Ui::MakeImage(scanned, Theme::SoftFace, 42).SetRaycastTarget(false);
    auto& scannedText = Widgets::MakeTermText(scanned, "Text", "MyTickets Label Scanned",
                                              Theme::Caption.WithWeight(FontWeight::SemiBold)
                                                  .WithInk(Theme::Night)
                                                  .WithAlign(Alignment::MiddleCenter));
    Ui::SetInsets(scannedText.Owner(), {0, 0, 0, 0});
    return {card, title, date, scanned};
}

Button& MakeSideButton(GameObject& card, std::string name, std::string term, float y, bool primary) {
    // A copy, so the changes below do not reach the shared style.
    Widgets::ButtonStyle style = primary ? Widgets::Primary : Widgets::Secondary;
    style.Height = SideButtonHeight;
    style.Label = style.Label.WithSize(38);
    if (!primary)
        style.Face = Theme::SoftFace;
    Button& button = primary ? Widgets::MakePrimaryButton(card, std::move(name), std::move(term), style)
                             : Widgets::MakeSecondaryButton(card, std::move(name), std::move(term), style);
    Ui::KeepOutOfLayout(button.Owner());
    // With a height of 100, two buttons at y 60 and -60 leave a gap of 20 between them; values
    // closer than 100 apart overlap.
    button.Transform().SetAnchor({1, 0.5f}, {-40, y}, {SideButtonWidth, SideButtonHeight});
    return button;
}

} // namespace Zorva::TicketRowLook
