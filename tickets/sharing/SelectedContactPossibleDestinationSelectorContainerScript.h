#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/services/IAddressBook.h"

#include <functional>
#include <optional>
#include <string>

namespace Zorva {

class Button;
class GameObject;
class StringListView;
class Text;

// Where to send the tickets for one contact: its e-mail addresses, then its phone numbers. A tap on
// one hands it to the share screen. Back (layer OneWay), its cancel button and a tap beside it close it.
class SelectedContactPossibleDestinationSelectorContainerScript : public Component {
public:
    static SelectedContactPossibleDestinationSelectorContainerScript& Make(GameObject& parent);

    void SetPossibleDestinations(const AddressBookContact& selectedContact);
    void Close();
    bool IsOpen() const;

    // Heard after every close (the contact list takes the back key again).
    std::function<void()> OnClosed;

    Ref<Text> Title;
    Ref<StringListView> Destinations;
    Ref<Button> Cancel, Background;

private:
    void Wire();
    void Picked(int index);

    std::optional<AddressBookContact> _contact;
    bool _wired = false;
};

} // namespace Zorva
