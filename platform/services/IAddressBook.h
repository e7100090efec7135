#pragma once

#include "platform/base/LifeToken.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Zorva {

// Whether the app may read the address book, with the values the phones report.
enum class AddressBookAuthorization { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

// "NOT_DETERMINED", "RESTRICTED", "DENIED", "AUTHORIZED".
const char* AuthorizationName(AddressBookAuthorization status);

// One person of the address book: names and where to reach them, each as stored (UTF-8).
struct AddressBookContact {
    std::string FirstName;
    std::string LastName;
    std::vector<std::string> PhoneNumbers;
    std::vector<std::string> EmailAddresses;

    bool operator==(const AddressBookContact&) const = default;
};

using AddressBookContacts = std::shared_ptr<const std::vector<AddressBookContact>>;

// The device's address book. ReadAllContacts returns at once; done runs once, on the main thread in a
// later frame, with the status and every contact (null when access is refused). When owner is given
// and dies first, done is not called. No contact data is ever logged.
class IAddressBook {
public:
    using Done = std::function<void(AddressBookAuthorization status, AddressBookContacts contacts)>;

    virtual ~IAddressBook() = default;
    virtual AddressBookAuthorization AuthorizationStatus() const = 0;
    virtual void ReadAllContacts(Done done, LifeTokenPtr owner = nullptr) = 0;
};

} // namespace Zorva
