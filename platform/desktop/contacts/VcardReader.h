#pragma once

#include "platform/services/IAddressBook.h"

#include <string>
#include <string_view>
#include <vector>

namespace Zorva {

// Reads the contacts of vCard text (versions 2.1, 3.0 and 4.0), taking only what the address book
// hands out: the names (N, or FN when a card has no N), TEL and EMAIL. Folded lines, quoted-printable
// values, the usual backslash escapes and "tel:" URIs are understood; text must be UTF-8 (ISO-8859-1
// is accepted where a CHARSET parameter names it). A malformed card is skipped, never the whole text.
class VcardReader {
public:
    // Sizes beyond which a card is malformed.
    static constexpr std::size_t MaxLineBytes = 16 * 1024;
    static constexpr std::size_t MaxValuesPerCard = 64;

    struct Result {
        std::vector<AddressBookContact> Contacts;
        // Why each skipped card was skipped, with its number in the text ("card 3: no END"). Never
        // its content.
        std::vector<std::string> Skipped;
    };

    static Result Read(std::string_view text);
};

} // namespace Zorva
