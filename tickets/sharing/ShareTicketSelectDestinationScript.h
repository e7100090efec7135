#pragma once

#include "entities/tickets/AccountIssueTicketRequestEntity.h"
#include "entities/tickets/AccountTicketItemEntity.h"
#include "entities/tickets/SharedTicketDestinationEntity.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Singleton.h"
#include "platform/services/IAddressBook.h"
#include "tickets/sharing/ShareCallbacks.h"

#include <string>
#include <vector>

namespace Zorva {

class Button;
class GameObject;
class InputField;
class SelectFromContactsContainerScript;
class SharedTicketDetailsScript;
class Text;

// The share screen: where to send the tickets of an entry, typed (an e-mail address or a 10-digit
// phone number) or chosen from the address book. An entry without a barcode is issued first. The
// share button works only for a valid destination. Back (layer Sub1, the my-tickets screen's own
// action is put back when it closes) and its cancel button close it.
class ShareTicketSelectDestinationScript : public Component,
                                           public Singleton<ShareTicketSelectDestinationScript> {
public:
    // The colours of the validation message.
    static constexpr Color ValidInk{0, 0.5882353f, 0.05490196f, 1};
    static constexpr Color InvalidInk{0.9882353f, 0, 0.4431373f, 1};
    static constexpr const char* DeniedMessage = "Address book access has been denied.";

    // Builds the screen over the whole of `parent` (hidden) and gives its script.
    static ShareTicketSelectDestinationScript& Make(GameObject& parent);

    // Opens the screen for the entries (the my-tickets screen passes one); `callbacks` reach it.
    void SetShareTicketSelectionInfo(std::vector<AccountTicketItemEntityPtr> ticketItems,
                                     ShareCallbacks callbacks);

    // A destination chosen from a contact: into the field ("+1" and "+011" removed from a number),
    // the contact's name shown, the contact list closed.
    void ShareDestinationSelected(const std::string& destinationSelected,
                                  const AddressBookContact& selectedContact);

    void Close();
    bool IsOpen() const;

    const std::vector<AccountTicketItemEntityPtr>& Entries() const { return _ticketItems; }

    Ref<InputField> Destination;
    Ref<Text> ValidationMessage, ContactName;
    Ref<Button> Share, Cancel, SelectFromContacts;
    Ref<SharedTicketDetailsScript> Details;
    Ref<SelectFromContactsContainerScript> ContactList;

protected:
    void Awake() override;

private:
    void Wire();
    void Validate(const std::string& text);
    void ShareTapped();
    void IssueFirst();
    // After issuing: the refreshed entries paid by the requests' benefits are the ones to send.
    void RefreshThenSend(const std::vector<AccountIssueTicketRequestEntity>& requests);
    static std::vector<AccountTicketItemEntityPtr>
    PaidBy(const AccountTicketsResponseEntity& tickets,
           const std::vector<AccountIssueTicketRequestEntity>& requests);
    void Send(const std::vector<AccountTicketItemEntityPtr>& entries);
    void FinishAndRefresh();
    void ChooseFromContacts();
    static void LoadingView(int request);

    std::vector<AccountTicketItemEntityPtr> _ticketItems;
    SharedTicketDestinationEntity _ticketDestination;
    ShareCallbacks _callbacks;
    bool _wired = false;
};

} // namespace Zorva
