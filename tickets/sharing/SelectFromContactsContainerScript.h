#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/services/IAddressBook.h"

#include <string>
#include <vector>

namespace Zorva {

class Button;
class GameObject;
class InputField;
class SelectedContactPossibleDestinationSelectorContainerScript;
class StringListView;

// The address book's contacts to choose from, by last and first name, with a search over names,
// phone numbers and e-mail addresses. A tap on a contact opens its destinations. Back (layer OneWay)
// and its cancel button close it.
class SelectFromContactsContainerScript : public Component {
public:
    static SelectFromContactsContainerScript& Make(GameObject& parent);

    void InitContactsList(const std::vector<AddressBookContact>& contactsList);
    void Close();
    bool IsOpen() const;

    const std::vector<AddressBookContact>& Results() const { return _results; }

    Ref<InputField> SearchField;
    Ref<StringListView> Contacts;
    Ref<Button> Cancel;
    Ref<SelectedContactPossibleDestinationSelectorContainerScript> Chooser;

private:
    void Wire();
    void TakeBackKey();
    void ShowResults(std::vector<AddressBookContact> results);
    void Searched(const std::string& text);
    void Tapped(int index);

    std::vector<AddressBookContact> _all;
    std::vector<AddressBookContact> _results;
    bool _wired = false;
    bool _closing = false;
};

} // namespace Zorva
