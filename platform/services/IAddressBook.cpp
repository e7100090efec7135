/*
 * Gives each address-book authorization a fixed upper-case name. The results are string literals,
 * so callers must not free them.
 */
#include "platform/services/IAddressBook.h"

namespace Zorva {

const char* AuthorizationName(AddressBookAuthorization status) {
    switch (status) {
    case AddressBookAuthorization::NotDetermined:
        return "NOT_DETERMINED";
    case AddressBookAuthorization::Restricted:
        return "RESTRICTED";
    case AddressBookAuthorization::Denied:
        return "DENIED";
    case AddressBookAuthorization::Authorized:
        return "AUTHORIZED";
    }
    // Catches values outside the enumerators.
    return "NOT_DETERMINED";
}

} // namespace Zorva
