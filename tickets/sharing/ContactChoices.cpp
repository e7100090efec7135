/*
 * Orders, filters and formats address book contacts without keeping any state. Search collects its
 * matches in three passes and hands them to Sorted, which compares last names and then first names
 * through CompareNames. RowText, FullName and Destinations turn a single contact into display text
 * or a list of addresses, trimming blanks on the way.
 */
#include "tickets/sharing/ContactChoices.h"

#include "platform/base/TextBlanks.h"
#include "platform/base/TextCase.h"
#include "tickets/sharing/ShareDestination.h"

#include <algorithm>

namespace Zorva::ContactChoices {

namespace {

// Swaps only ASCII letters. Upper case has the smaller codes in ASCII, so comparing swapped
// characters puts "dean" before "Dean".
char SwapCase(char c) {
    if (c >= 'a' && c <= 'z')
        return char(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        return char(c - 'A' + 'a');
    return c;
}

// Letters without regard to case first, so "de la Cruz" sorts with "Dean"; then lower case before
// upper case, as the culture's order has it.
int CompareNames(const std::string& a, const std::string& b) {
    std::string la = ToLowerInvariant(a), lb = ToLowerInvariant(b);
    if (int c = la.compare(lb); c != 0)
        return c;
    // Reached only when the lower-cased names are equal, so the first differing character differs
    // in case alone. A result of 0 means the names are identical.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            return SwapCase(a[i]) < SwapCase(b[i]) ? -1 : 1;
    return 0;
}

bool Contains(const std::string& text, std::string_view part) {
    return ToLowerInvariant(text).find(part) != std::string::npos;
}

} // namespace

std::vector<AddressBookContact> Sorted(std::vector<AddressBookContact> contacts) {
    std::stable_sort(contacts.begin(), contacts.end(),
                     [](const AddressBookContact& a, const AddressBookContact& b) {
                         if (int c = CompareNames(a.LastName, b.LastName); c != 0)
                             return c < 0;
                         return CompareNames(a.FirstName, b.FirstName) < 0;
                     });
    return contacts;
}

std::vector<AddressBookContact> Search(const std::vector<AddressBookContact>& all, std::string_view search) {
    if (search.empty())
        return all;
    const std::string s = ToLowerInvariant(search);
    // Marks contacts found by an earlier pass, so one that matches by name and by e-mail is listed
    // once.
    std::vector<bool> taken(all.size(), false);
    std::vector<AddressBookContact> found;
    auto pass = [&](auto matches) {
        for (size_t i = 0; i < all.size(); ++i) {
            if (!taken[i] && matches(all[i])) {
                taken[i] = true;
                found.push_back(all[i]);
            }
        }
    };
    // Since the result is sorted at the end, the order of the passes shows only among identical
    // names: one found by phone then comes before one found by e-mail.
    pass([&](const AddressBookContact& c) { return Contains(c.FirstName, s) || Contains(c.LastName, s); });
    pass([&](const AddressBookContact& c) {
        return std::any_of(c.PhoneNumbers.begin(), c.PhoneNumbers.end(), [&](const std::string& phone) {
            // rfind from position 0 can match only at the start. "555-0123" is reduced to 5550123,
            // so "555" finds it and "012" does not.
            return ShareDestination::DigitsOf(phone).rfind(s, 0) == 0;
        });
    });
    pass([&](const AddressBookContact& c) {
        return std::any_of(c.EmailAddresses.begin(), c.EmailAddresses.end(),
                           [&](const std::string& email) { return Contains(email, s); });
    });
    return Sorted(std::move(found));
}

std::string RowText(const AddressBookContact& contact) {
    std::string last = TrimBlanks(contact.LastName), first = TrimBlanks(contact.FirstName);
    return last + (!contact.LastName.empty() && !contact.FirstName.empty() ? ", " : "") + first;
}

std::string FullName(const AddressBookContact& contact) {
    return TrimBlanks(contact.FirstName) + " " + TrimBlanks(contact.LastName);
}

// Trimming comes before the test, so an entry made only of blanks is dropped. Duplicates are kept.
std::vector<std::string> Destinations(const AddressBookContact& contact) {
    std::vector<std::string> out;
    for (const auto* list : {&contact.EmailAddresses, &contact.PhoneNumbers})
        for (const std::string& item : *list)
            if (std::string trimmed = TrimBlanks(item); !trimmed.empty())
                out.push_back(std::move(trimmed));
    return out;
}

} // namespace Zorva::ContactChoices
