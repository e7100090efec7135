/*
 * Builds a hidden overlay that lists the ways to reach one contact and passes the tapped one to
 * the share screen. Make creates the widgets, hands them to the script and then runs Wire and
 * Close, which both use those references. SetPossibleDestinations opens the overlay by storing the
 * contact, taking the back action and filling the title and the list. Picked reads the tapped row
 * back from the list and sends it on with the stored contact, while Close empties everything and
 * then reports through OnClosed.
 */
#include "tickets/sharing/SelectedContactPossibleDestinationSelectorContainerScript.h"

#include "core/ApplicationManagerScript.h"
#include "core/NavigationLayerTypeEnum.h"
#include "core/Terms.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/StringListView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Buttons.h"
#include "platform/ui/widgets/Card.h"
#include "platform/ui/widgets/Controls.h"
#include "platform/ui/widgets/Texts.h"
#include "tickets/sharing/ContactChoices.h"
#include "tickets/sharing/ShareTicketSelectDestinationScript.h"

namespace Zorva {

SelectedContactPossibleDestinationSelectorContainerScript&
SelectedContactPossibleDestinationSelectorContainerScript::Make(GameObject& parent) {
    auto& root = Ui::MakeFill(parent, "DestinationChooser");
    Ui::KeepOutOfLayout(root);
    auto& shade = Ui::MakeFill(root, "Background");
    Button& background = Ui::MakeButton(shade, "", Color::FromHex(0x0F141F, 0.45f), Color::Clear());
    auto& sheet = Ui::MakeFill(root, "Sheet");
    // The insets leave a margin around the sheet where the background button stays uncovered, so a
    // tap there can close the overlay.
    Ui::SetInsets(sheet, {60, 60, 560, 560});
    Ui::MakeImage(sheet, Theme::Card, Theme::CardRadius);
    Ui::MakeColumn(sheet, 16, {40, 40, 36, 28});
    Text& title = Widgets::MakeLabel(sheet, "Title", "", Theme::SectionTitle);
    StringListView& list = Widgets::MakeStringList(sheet, "Destinations");
    // The rows scroll in what the title and the button leave.
    Ui::LayoutOf(list.Owner()).SetPreferredHeight(0);
    Ui::LayoutOf(list.Owner()).SetFlexibleHeight(1);
    Button& cancel = Widgets::MakeSecondaryButton(sheet, "DestinationsCancelButton", "Share Cancel");

    auto& script = root.AddComponent<SelectedContactPossibleDestinationSelectorContainerScript>();
    script.Title = &title;
    script.Destinations = &list;
    script.Cancel = &cancel;
    script.Background = &background;
    script.Wire();
    // Starts hidden. Close uses Title and Destinations, so it has to come after their assignment;
    // OnClosed is still unset here, so nobody is notified.
    script.Close();
    return script;
}

void SelectedContactPossibleDestinationSelectorContainerScript::Wire() {
    if (_wired)
        return;
    // SetPossibleDestinations calls Wire at every opening, and this flag keeps the handlers from
    // being subscribed again.
    _wired = true;
    Cancel->OnClick.Subscribe(this, [this] { Close(); });
    Background->OnClick.Subscribe(this, [this] { Close(); });
    Destinations->OnItemSelected.Subscribe(this, [this](int index) { Picked(index); });
}

bool SelectedContactPossibleDestinationSelectorContainerScript::IsOpen() const {
    return Owner().ActiveSelf();
}

void SelectedContactPossibleDestinationSelectorContainerScript::SetPossibleDestinations(
    const AddressBookContact& selectedContact) {
    Wire();
    _contact = selectedContact;
    // The manager holds this action beyond the call, so the life token is tested before `this` is
    // used.
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->SetBackButtonAction(NavigationLayerTypeEnum::OneWay, [this, token = LifeTokenOf()] {
            if (token->Alive)
                Close();
        });
    Owner().SetActive(true);
    std::string name = ContactChoices::FullName(selectedContact);
    LocalizedText::ShowComposed(*Title, [name] {
        return ReplacePlaceholder(Translate("MyTickets ShareYourTicket ShareWithContact SharingTitle"),
                                  "{DestinationName}", name);
    });
    Destinations->SetItems(ContactChoices::Destinations(selectedContact));
    Destinations->ClearSelection();
}

void SelectedContactPossibleDestinationSelectorContainerScript::Picked(int index) {
    if (index < 0 || !_contact || size_t(index) >= Destinations->Items().size())
        return;
    // The text and the contact are copied because Close empties the list and resets _contact;
    // references into them would dangle if the share screen's handling closed this overlay.
    std::string destination = Destinations->Items()[size_t(index)];
    if (destination.empty())
        return;
    AddressBookContact contact = *_contact;
    if (auto* share = ShareTicketSelectDestinationScript::Instance())
        share->ShareDestinationSelected(destination, contact);
}

void SelectedContactPossibleDestinationSelectorContainerScript::Close() {
    // The layer is released before OnClosed runs. In the opposite order, a listener that registers
    // its own OneWay action would have it wiped at once.
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->SetBackButtonAction(NavigationLayerTypeEnum::OneWay, {});
    Destinations->SetItems({});
    LocalizedText::ShowPlain(*Title, "");
    _contact.reset();
    Owner().SetActive(false);
    if (OnClosed)
        OnClosed();
}

} // namespace Zorva
