/*
 * Builds an inbox row and fills it with a message. The builder makes the parts and hands them to
 * the script, whose Start subscribes the buttons once; after that the list calls
 * SetMessageShortViewDetails whenever it uses the row for a message. Taps carry the stored copy of
 * that message to the list holder.
 */
#include "messaging/InAppMessageShortViewPreFabScript.h"

#include "core/ColorTypes.h"
#include "entities/messaging/MessageStatus.h"
#include "messaging/InAppMessageListHolderScript.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Texts.h"

namespace Zorva {

namespace {

constexpr float RowHeight = 196;
constexpr float DeleteSize = 104;

} // namespace

void BuildInAppMessageRow(GameObject& row) {
    Ui::LayoutOf(row).SetPreferredHeight(RowHeight);
    auto& card = Ui::MakeFill(row, "Card");
    Ui::SetInsets(card, {0, 0, 8, 8});
    auto& face = Ui::MakeImage(card, Theme::Card, 32);
    auto& select = card.AddComponent<Button>();
    select.TargetGraphic = &face;
    // The side margins of 150 keep the text clear of the parts placed by hand: the disc ends at 32
    // + 92 = 124 from the left, the delete button at 28 + 104 = 132 from the right.
    Ui::MakeColumn(card, 8, {.Left = 150, .Right = 150}, Alignment::MiddleLeft);

    auto& disc = Ui::MakeObject(card, "IconDisc", {0, 0.5f}, {32, 0}, {92, 92});
    // Without this the column would stack the disc above the title as one more item.
    Ui::KeepOutOfLayout(disc);
    // A radius of 46, half of 92, makes the square a circle. As it takes no raycasts, a tap on it
    // goes to the card beneath.
    Ui::MakeImage(disc, Theme::SoftFace, 46).SetRaycastTarget(false);
    Ui::MakeIcon(disc, "Icon", {0.5f, 0.5f}, {0, 0}, 60, Icons::Mail, Theme::Night);
    auto& mark = Ui::MakeObject(disc, "UnreadMark", {1, 1}, {4, 4}, {30, 30});
    Ui::MakeImage(mark, ColorOf(ColorTypes::UnreadNotification), 15).SetRaycastTarget(false);

    auto& title = Widgets::MakeLabel(card, "Title", "", Theme::SectionTitle.WithSize(42));
    title.SetWrap(false);
    auto& date = Widgets::MakeLabel(card, "Date", "", Theme::Caption);

    auto& remove = Ui::MakeObject(card, "DeleteButton", {1, 0.5f}, {-28, 0}, {DeleteSize, DeleteSize});
    Ui::KeepOutOfLayout(remove);
    auto& removeButton = Ui::MakeIconButton(remove, Icons::Delete, Theme::SoftFace, Theme::Muted, 60);

    auto& view = row.AddComponent<InAppMessageShortViewPreFabScript>();
    // These must be set before Start runs, since Start subscribes only to the buttons it finds.
    view._myMessageTitle = &title;
    view._myMessageDate = &date;
    view._mySelectMessageButton = &select;
    view._myDeleteButton = &removeButton;
    view._myUnreadMark = &mark;
}

void InAppMessageShortViewPreFabScript::Start() {
    // The handlers read _myMessageDetail when tapped, so a reused row acts on its present message
    // without a new subscription.
    if (Button* select = _mySelectMessageButton.Get())
        select->OnClick.Subscribe(this, [this] { OnMessageSelected(); });
    if (Button* remove = _myDeleteButton.Get())
        remove->OnClick.Subscribe(this, [this] { OnDeleteMessageSelected(); });
}

void InAppMessageShortViewPreFabScript::SetMessageShortViewDetails(const InAppMessageEntity& message) {
    _myMessageDetail = message;
    // An empty title leaves what the row showed before.
    if (Text* title = _myMessageTitle.Get(); title && !message.MessageTitle.IsEmpty())
        LocalizedText::ShowPlain(*title, message.MessageTitle);
    // A StartDate of MinValue counts as no date and leaves the date text as it was.
    if (Text* date = _myMessageDate.Get(); date && message.StartDate > DateTime::MinValue())
        LocalizedText::ShowPlain(*date, message.StartDate.ToString("M/d/yyyy"));
    // Any status other than Read counts as unread. Weight, colour and mark are set in both cases,
    // because the row may have shown a message of the other kind.
    const bool read = message.MessageStatus == int(MessageStatus::Read);
    const FontWeight weight = read ? FontWeight::Regular : FontWeight::Bold;
    const Color ink = ColorOf(read ? ColorTypes::ReadNotification : ColorTypes::UnreadNotification);
    for (Text* text : {_myMessageTitle.Get(), _myMessageDate.Get()}) {
        if (!text)
            continue;
        text->SetWeight(weight);
        text->SetColor(ink);
    }
    if (GameObject* mark = _myUnreadMark.Get())
        mark->SetActive(!read);
}

void InAppMessageShortViewPreFabScript::OnMessageSelected() {
    if (auto* list = InAppMessageListHolderScript::Instance())
        list->ViewMessageSelected(_myMessageDetail);
}

void InAppMessageShortViewPreFabScript::OnDeleteMessageSelected() {
    if (auto* list = InAppMessageListHolderScript::Instance())
        list->DeleteMessageSelected(_myMessageDetail);
}

} // namespace Zorva
