/*
 * Carries a share from choosing the destination to sending the tickets and refreshing the account.
 * Validate enables the share button as the field changes. A tap sends directly when the entries
 * all have barcodes; otherwise the tickets are issued, the account is refreshed, and the entries
 * matching the paid benefits are sent. Those steps run as callbacks that test a life token, since
 * the screen may be gone when an answer arrives. Endings pass through Close or LoadingView(0), so
 * that the loading indicator raised by the tap is lowered again.
 */
#include "tickets/sharing/ShareTicketSelectDestinationScript.h"

#include "core/ApplicationManagerScript.h"
#include "core/NavigationLayerTypeEnum.h"
#include "entities/tickets/AccountIssueTicketResponseEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Buttons.h"
#include "platform/ui/widgets/Card.h"
#include "platform/ui/widgets/Fields.h"
#include "platform/ui/widgets/Panels.h"
#include "platform/ui/widgets/Texts.h"
#include "tickets/sharing/ContactChoices.h"
#include "tickets/sharing/SelectFromContactsContainerScript.h"
#include "tickets/sharing/ShareDestination.h"
#include "tickets/sharing/SharedTicketDetailsScript.h"

#include <algorithm>

namespace Zorva {

ShareTicketSelectDestinationScript& ShareTicketSelectDestinationScript::Make(GameObject& parent) {
    auto& root = Ui::MakeFill(parent, "ShareTicketScreen");
    Ui::KeepOutOfLayout(root);
    Widgets::MakeScrim(root, "Shade", Color::FromHex(0x0F141F, 0.55f));
    auto& sheet = Ui::MakeFill(root, "Sheet");
    Ui::SetInsets(sheet, {40, 40, 160, 80});
    Ui::MakeImage(sheet, Theme::Paper, Theme::CardRadius);
    Ui::MakeColumn(sheet, 24, {36, 36, 36, 36});
    auto& header = sheet.CreateChild("Header");
    Ui::LayoutOf(header).SetPreferredHeight(Theme::TitleHeight);
    Ui::MakeRow(header, 16, {}, Alignment::MiddleLeft).SetStretchChildren(false);
    auto& title = Widgets::MakeTermText(header, "Title", "Share Title", Theme::ScreenTitle);
    Ui::LayoutOf(title.Owner()).SetFlexibleWidth(1);
    Button& cancel = Widgets::MakeSecondaryButton(header, "ShareCancelButton", "Share Cancel");
    Ui::LayoutOf(cancel.Owner()).SetPreferredWidth(260);

    SharedTicketDetailsScript& details = SharedTicketDetailsScript::Make(sheet);

    auto& card = Widgets::MakeCard(sheet, "DestinationCard", {.Inside = {36, 36, 28, 28}, .Spacing = 14});
    Widgets::MakeSectionTitle(card, "Heading", "Share SendTo");
    InputField& field = Widgets::MakeTextField(card, "DestinationSlot", "DestinationField",
                                               "Share Placeholder", InputContentType::Standard);
    Text& contactName = Widgets::MakeLabel(card, "ContactName", "", Theme::Body.WithInk(Theme::Muted));
    Text& message = Widgets::MakeLabel(card, "ValidationMessage", "", Theme::Hint);
    Button& contacts = Widgets::MakeSecondaryButton(card, "SelectFromContactsButton", "Share FromContacts");
    Button& share = Widgets::MakePrimaryButton(sheet, "ShareButton", "Share Send");
    auto& gap = sheet.CreateChild("Gap");
    Ui::LayoutOf(gap).SetFlexibleHeight(1);

    auto& script = root.AddComponent<ShareTicketSelectDestinationScript>();
    // Reachable at once, also while hidden before its first frame.
    script.ClaimInstance();
    script.Destination = &field;
    script.ValidationMessage = &message;
    script.ContactName = &contactName;
    script.Share = &share;
    script.Cancel = &cancel;
    script.SelectFromContacts = &contacts;
    script.Details = &details;
    // Created under the root after the sheet, and before Close below, which calls
    // ContactList->Close().
    script.ContactList = &SelectFromContactsContainerScript::Make(root);
    script.Wire();
    script.ContactName->Owner().SetActive(false);
    // Validate runs only on a change of the field, so the button has to start disabled for the
    // still empty text.
    script.Share->SetInteractable(false);
    // _callbacks is empty at this point, so Close leaves the Sub1 back action as it is.
    script.Close();
    return script;
}

void ShareTicketSelectDestinationScript::Awake() {
    ClaimInstance();
}

void ShareTicketSelectDestinationScript::Wire() {
    if (_wired)
        return;
    // Make and each opening both call Wire; the flag limits it to one set of subscriptions.
    _wired = true;
    Share->OnClick.Subscribe(this, [this] { ShareTapped(); });
    Cancel->OnClick.Subscribe(this, [this] { Close(); });
    SelectFromContacts->OnClick.Subscribe(this, [this] { ChooseFromContacts(); });
    Destination->OnValueChanged.Subscribe(this, [this](const std::string& text) { Validate(text); });
}

bool ShareTicketSelectDestinationScript::IsOpen() const {
    return Owner().ActiveSelf();
}

// Callers pass 1 when work begins and 0 when it ends. Without a main view manager the request is
// dropped.
void ShareTicketSelectDestinationScript::LoadingView(int request) {
    if (auto* controller = MainViewManagerScript::Instance())
        controller->OnActivateDeactivateLoadingViewEvent.Raise(request);
}

void ShareTicketSelectDestinationScript::SetShareTicketSelectionInfo(
    std::vector<AccountTicketItemEntityPtr> ticketItems, ShareCallbacks callbacks) {
    Wire();
    _ticketItems = std::move(ticketItems);
    // Stored before the back action is set, because Close takes GoBackToMainView from here to
    // restore the layer.
    _callbacks = std::move(callbacks);
    Details->SetDetails(_ticketItems);
    _ticketDestination = {};
    // Nested overlays (the contact list, its chooser) use OneWay; this screen sits under them.
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->SetBackButtonAction(NavigationLayerTypeEnum::Sub1, [this, token = LifeTokenOf()] {
            if (token->Alive)
                Close();
        });
    Owner().SetActive(true);
}

void ShareTicketSelectDestinationScript::Validate(const std::string& text) {
    // The name belongs to a text taken from a contact, so any change of the field hides it;
    // ShareDestinationSelected shows it again afterwards.
    ContactName->Owner().SetActive(false);
    ShareDestination::Kind kind = ShareDestination::Check(text);
    if (kind == ShareDestination::Kind::Invalid) {
        LocalizedText::ShowTerm(*ValidationMessage, "SharingTicketsInputMessage_Invalid");
        ValidationMessage->SetColor(InvalidInk);
        Share->SetInteractable(false);
        return;
    }
    LocalizedText::ShowTerm(*ValidationMessage, kind == ShareDestination::Kind::Email
                                                    ? "SharingTicketsInputMessage_ValidEmail"
                                                    : "SharingTicketsInputMessage_ValidPhoneNumber");
    ValidationMessage->SetColor(ValidInk);
    Share->SetInteractable(true);
}

void ShareTicketSelectDestinationScript::ShareTapped() {
    LoadingView(1);
    // One null entry or one missing barcode is enough to send the whole set through IssueFirst.
    bool issued = std::all_of(_ticketItems.begin(), _ticketItems.end(),
                              [](const AccountTicketItemEntityPtr& t) { return t && !t->Barcode.IsEmpty(); });
    if (issued)
        Send(_ticketItems);
    else
        IssueFirst();
}

void ShareTicketSelectDestinationScript::IssueFirst() {
    std::vector<AccountIssueTicketRequestEntity> requests;
    for (const AccountTicketItemEntityPtr& entry : _ticketItems) {
        // An entry with no benefit to pay for its ticket cannot be issued here.
        if (!entry || entry->BenefitIds.empty())
            continue;
        AccountIssueTicketRequestEntity request;
        // Only the first benefit of an entry is used to pay, and PaidBy later looks for this same
        // id in the refreshed tickets.
        request.BenefitId = entry->BenefitIds.front();
        request.ReservationId = entry->TicketId;
        requests.push_back(request);
    }
    auto* controller = MainViewManagerScript::Instance();
    // The requests are captured by value because the local vector is gone when the answer comes.
    // They are the only link from the old entries to the refreshed ones.
    auto issued = [this, token = LifeTokenOf(), requests](std::shared_ptr<AccountIssueTicketResponseEntity>) {
        if (token->Alive)
            RefreshThenSend(requests);
    };
    // The tests run left to right, so IssueTicket is called only with a non-empty list and an
    // existing controller. If it returns false no answer is awaited, so the indicator is lowered
    // here and the screen stays open for another try.
    if (requests.empty() || !controller || !controller->IssueTicket(requests, issued)) {
        Log::Warning("Share: no ticket could be issued to share");
        LoadingView(0);
    }
}

// Fetches the tickets again because the entries held so far predate the issuing. Passing false
// directs the answer to `refreshed` alone, without the my-tickets screen's update event.
void ShareTicketSelectDestinationScript::RefreshThenSend(
    const std::vector<AccountIssueTicketRequestEntity>& requests) {
    auto refreshed = [this, token = LifeTokenOf(),
                      requests](std::shared_ptr<AccountTicketsResponseEntity> tickets) {
        if (!token->Alive)
            return;
        if (!tickets) {
            // Nothing to find the new tickets in: end as after a share.
            FinishAndRefresh();
            return;
        }
        // From here _ticketItems, and so Entries(), holds the refreshed entries instead of those
        // the screen was opened with.
        _ticketItems = PaidBy(*tickets, requests);
        Send(_ticketItems);
    };
    if (!_callbacks.UpdateAccountTicketsRequested ||
        !_callbacks.UpdateAccountTicketsRequested(false, refreshed))
        FinishAndRefresh();
}

// Keeps the tickets that share at least one benefit with a request. With a request for benefit A,
// a ticket holding A and B is kept and one holding only C is dropped. Available tickets come
// before reservable ones; several matching requests still add a ticket once, but a ticket present
// in both lists is added from each.
std::vector<AccountTicketItemEntityPtr>
ShareTicketSelectDestinationScript::PaidBy(const AccountTicketsResponseEntity& tickets,
                                           const std::vector<AccountIssueTicketRequestEntity>& requests) {
    std::vector<AccountTicketItemEntityPtr> found;
    for (const auto* list : {&tickets.TicketsAvailable, &tickets.TicketsReservable})
        for (const AccountTicketItemEntityPtr& ticket : *list) {
            bool paid = ticket && std::any_of(requests.begin(), requests.end(), [&](const auto& request) {
                            return std::find(ticket->BenefitIds.begin(), ticket->BenefitIds.end(),
                                             request.BenefitId) != ticket->BenefitIds.end();
                        });
            if (paid)
                found.push_back(ticket);
        }
    return found;
}

// Both callers pass _ticketItems itself, which Close clears, so `entries` must not be read once
// ShareTickets has been called.
void ShareTicketSelectDestinationScript::Send(const std::vector<AccountTicketItemEntityPtr>& entries) {
    const std::string& text = Destination->GetText();
    if (text.empty()) {
        LoadingView(0);
        return;
    }
    _ticketDestination = ShareDestination::Make(text);
    std::vector<int> ids;
    for (const AccountTicketItemEntityPtr& entry : entries)
        if (entry)
            ids.push_back(entry->TicketId);
    // Stays false when the callback is unset or reports that no answer will come. The screen then
    // finishes below instead of waiting with the indicator up.
    bool answering =
        _callbacks.ShareTickets &&
        _callbacks.ShareTickets(ids, _ticketDestination,
                                [this, token = LifeTokenOf()](std::shared_ptr<ShareTicketResponseEntity>) {
                                    if (token->Alive)
                                        FinishAndRefresh();
                                });
    if (!answering)
        FinishAndRefresh();
}

// Close leaves _callbacks in place, which is what allows the refresh after it. Passing true uses
// the update event, so no function is needed.
void ShareTicketSelectDestinationScript::FinishAndRefresh() {
    Close();
    if (_callbacks.UpdateAccountTicketsRequested)
        _callbacks.UpdateAccountTicketsRequested(true, {});
}

// A refusal already on record ends here without a read. Any other status goes on to
// ReadAllContacts, whose answer carries a status of its own, so a refusal given at that point ends
// through the same `denied` path.
void ShareTicketSelectDestinationScript::ChooseFromContacts() {
    LoadingView(1);
    auto& book = GetRuntime().Services().Get<IAddressBook>();
    AddressBookAuthorization status = book.AuthorizationStatus();
    auto denied = [this](AddressBookAuthorization why) {
        Log::Info(std::string("Contacts have been denied or restricted: ") + AuthorizationName(why));
        LoadingView(0);
        LocalizedText::ShowPlain(*ValidationMessage, DeniedMessage);
    };
    if (status == AddressBookAuthorization::Restricted || status == AddressBookAuthorization::Denied) {
        denied(status);
        return;
    }
    book.ReadAllContacts(
        [this, denied](AddressBookAuthorization answered, AddressBookContacts contacts) {
            if (answered == AddressBookAuthorization::Restricted ||
                answered == AddressBookAuthorization::Denied) {
                denied(answered);
                return;
            }
            LoadingView(0);
            // Null or empty contacts open no list; the user is back on the share screen with the
            // indicator lowered.
            if (contacts && !contacts->empty())
                ContactList->InitContactsList(*contacts);
        },
        LifeTokenOf());
}

void ShareTicketSelectDestinationScript::ShareDestinationSelected(const std::string& destinationSelected,
                                                                  const AddressBookContact& selectedContact) {
    // The text is set before the name is shown, because the field's change handler, Validate,
    // hides the name.
    Destination->SetText(ShareDestination::FromContact(destinationSelected));
    LocalizedText::ShowPlain(*ContactName, ContactChoices::FullName(selectedContact));
    ContactName->Owner().SetActive(true);
    ContactList->Close();
}

// Resets the screen whether it is closed by the user, after a share or from Make. The callbacks
// are kept, since FinishAndRefresh still needs them.
void ShareTicketSelectDestinationScript::Close() {
    if (auto* manager = ApplicationManagerScript::Instance()) {
        // OneWay belongs to the overlays above this screen, so their action is dropped along with
        // it.
        manager->SetBackButtonAction(NavigationLayerTypeEnum::OneWay, {});
        // The my-tickets screen's own back action goes back on top, so no press is lost on a
        // closed screen.
        if (_callbacks.GoBackToMainView)
            manager->SetBackButtonAction(NavigationLayerTypeEnum::Sub1, _callbacks.GoBackToMainView);
    }
    LoadingView(0);
    _ticketItems.clear();
    _ticketDestination = {};
    ContactList->Close();
    ContactName->Owner().SetActive(false);
    Owner().SetActive(false);
}

} // namespace Zorva
