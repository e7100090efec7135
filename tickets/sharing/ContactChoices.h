#pragma once

#include "platform/services/IAddressBook.h"

#include <string>
#include <string_view>
#include <vector>

namespace Zorva {

// How the contact list orders, finds and shows the address book's contacts.
namespace ContactChoices {

// Ordered by last name, then first name: letters compared without regard to case first, then as
// written, empty names first; ties keep their order.
std::vector<AddressBookContact> Sorted(std::vector<AddressBookContact> contacts);

// An empty search: every contact in the address book's order. Otherwise, with the search lower-cased:
// the contacts whose lower-cased first or last name contains it; then the others with a phone number
// whose digits alone start with it; then the others with a lower-cased e-mail address containing it;
// all of them then Sorted.
std::vector<AddressBookContact> Search(const std::vector<AddressBookContact>& all, std::string_view search);

// "Last, First": the trimmed last name, ", " only when both names are there, the trimmed first name.
std::string RowText(const AddressBookContact& contact);

// The trimmed first name, a blank, the trimmed last name.
std::string FullName(const AddressBookContact& contact);

// The non-empty e-mail addresses, trimmed, in order, then the non-empty phone numbers, trimmed.
std::vector<std::string> Destinations(const AddressBookContact& contact);

} // namespace ContactChoices
} // namespace Zorva
