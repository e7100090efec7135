/*
 * Builds and runs a full-screen contact list with a search field and a chooser for one contact's
 * destinations. InitContactsList opens it with a copy of the contacts, typing replaces the rows
 * through Searched, and a tap passes the matching contact to the chooser. The list and the chooser
 * take turns owning the same back action, so the order in which they open and close matters. Close
 * empties the contacts and the rows as well as hiding the screen.
 */
#include "tickets/sharing/SelectFromContactsContainerScript.h"

#include "core/ApplicationManagerScript.h"
#include "core/NavigationLayerTypeEnum.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/StringListView.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Buttons.h"
#include "platform/ui/widgets/Controls.h"
#include "platform/ui/widgets/Fields.h"
#include "platform/ui/widgets/Texts.h"
#include "tickets/sharing/ContactChoices.h"
#include "tickets/sharing/SelectedContactPossibleDestinationSelectorContainerScript.h"

namespace Zorva {

SelectFromContactsContainerScript& SelectFromContactsContainerScript::Make(GameObject& parent) {
    auto& root = Ui::MakeFill(parent, "ContactList");
    Ui::KeepOutOfLayout(root);
    Ui::MakeImage(root, Theme::Paper);
    Ui::MakeColumn(root, 20, {40, 40, 160, 60});
    auto& header = root.CreateChild("Header");
    Ui::LayoutOf(header).SetPreferredHeight(Theme::TitleHeight);
    Ui::MakeRow(header, 16, {}, Alignment::MiddleLeft).SetStretchChildren(false);
    auto& title = Widgets::MakeTermText(header, "Title", "Contacts Title", Theme::ScreenTitle);
    Ui::LayoutOf(title.Owner()).SetFlexibleWidth(1);
    Button& cancel = Widgets::MakeSecondaryButton(header, "ContactsCancelButton", "Share Cancel");
    Ui::LayoutOf(cancel.Owner()).SetPreferredWidth(260);
    InputField& search = Widgets::MakeTextField(root, "SearchSlot", "SearchField", "Contacts Search",
                                                InputContentType::Standard);
    StringListView& list = Widgets::MakeStringList(root, "Contacts");
    Ui::LayoutOf(list.Owner()).SetFlexibleHeight(1);

    auto& script = root.AddComponent<SelectFromContactsContainerScript>();
    script.SearchField = &search;
    script.Contacts = &list;
    script.Cancel = &cancel;
    // Wire and Close both use the chooser and the widgets without null checks, so all four
    // references must be set before either is called. The final Close leaves the new screen hidden
    // until InitContactsList opens it.
    script.Chooser = &SelectedContactPossibleDestinationSelectorContainerScript::Make(root);
    script.Wire();
    script.Close();
    return script;
}

void SelectFromContactsContainerScript::Wire() {
    if (_wired)
        return;
    _wired = true;
    Cancel->OnClick.Subscribe(this, [this] { Close(); });
    SearchField->OnValueChanged.Subscribe(this, [this](const std::string& text) { Searched(text); });
    Contacts->OnItemSelected.Subscribe(this, [this](int index) { Tapped(index); });
    // The chooser's back action replaced this list's; back on the list, it is this list's again.
    Chooser->OnClosed = [this, token = LifeTokenOf()] {
        // Close also closes the chooser, and with _closing set this handler does not take the back
        // action for a list that is going away. The token is tested first because the list itself
        // may no longer exist.
        if (token->Alive && IsOpen() && !_closing)
            TakeBackKey();
    };
}

// Called on opening and again when the chooser closes over an open list. The action carries a life
// token, so pressing back after this object is gone does nothing.
void SelectFromContactsContainerScript::TakeBackKey() {
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->SetBackButtonAction(NavigationLayerTypeEnum::OneWay, [this, token = LifeTokenOf()] {
            if (token->Alive)
                Close();
        });
}

bool SelectFromContactsContainerScript::IsOpen() const {
    return Owner().ActiveSelf();
}

void SelectFromContactsContainerScript::InitContactsList(
    const std::vector<AddressBookContact>& contactsList) {
    Wire();
    TakeBackKey();
    Owner().SetActive(true);
    _all = contactsList;
    // Setting the text without notifying keeps Searched from running; the sorted contacts are
    // shown directly on the next line.
    SearchField->SetTextWithoutNotify("");
    ShowResults(ContactChoices::Sorted(_all));
}

// Rows are made in the order of _results, so a row's index is also its contact's index. Tapped
// relies on this, and both have to be replaced together.
void SelectFromContactsContainerScript::ShowResults(std::vector<AddressBookContact> results) {
    _results = std::move(results);
    std::vector<std::string> rows;
    for (const AddressBookContact& contact : _results)
        rows.push_back(ContactChoices::RowText(contact));
    Contacts->SetItems(std::move(rows));
}

void SelectFromContactsContainerScript::Searched(const std::string& text) {
    ShowResults(ContactChoices::Search(_all, text));
}

void SelectFromContactsContainerScript::Tapped(int index) {
    // Ignores an index outside the current results, including a negative one.
    if (index < 0 || size_t(index) >= _results.size())
        return;
    Contacts->ClearSelection();
    Chooser->SetPossibleDestinations(_results[size_t(index)]);
}

// The chooser closes first and the back action is cleared after it, so an action set while the
// chooser was open does not outlive the list.
void SelectFromContactsContainerScript::Close() {
    _closing = true;
    Chooser->Close();
    _closing = false;
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->SetBackButtonAction(NavigationLayerTypeEnum::OneWay, {});
    _all.clear();
    _results.clear();
    Contacts->SetItems({});
    Owner().SetActive(false);
}

} // namespace Zorva
