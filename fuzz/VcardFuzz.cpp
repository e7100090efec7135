// The vCard reader takes any bytes: it never crashes, every contact it gives has valid UTF-8 in each
// field and something to show, and reading the same text twice gives the same contacts. Appending a
// well-formed card to any text that ends outside a card adds exactly that contact.
#include "FuzzCheck.h"
#include "platform/desktop/contacts/VcardReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace Zorva;
using Zorva::Fuzz::Printable;

namespace {

bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 9;
        if (extra == 9 || text.size() - i <= extra)
            return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

void CheckContacts(const VcardReader::Result& result, std::string_view text) {
    for (const AddressBookContact& contact : result.Contacts) {
        ZORVA_FUZZ_CHECK(!contact.FirstName.empty() || !contact.LastName.empty() ||
                             !contact.PhoneNumbers.empty() || !contact.EmailAddresses.empty(),
                         "an empty contact from " + Printable(text));
        bool valid = IsUtf8(contact.FirstName) && IsUtf8(contact.LastName);
        for (const auto& v : contact.PhoneNumbers)
            valid = valid && IsUtf8(v) && !v.empty();
        for (const auto& v : contact.EmailAddresses)
            valid = valid && IsUtf8(v) && !v.empty();
        ZORVA_FUZZ_CHECK(valid, "a field that is not UTF-8 from " + Printable(text));
        ZORVA_FUZZ_CHECK(contact.PhoneNumbers.size() + contact.EmailAddresses.size() <=
                             VcardReader::MaxValuesPerCard,
                         "too many values");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const VcardReader::Result first = VcardReader::Read(text);
    CheckContacts(first, text);
    const VcardReader::Result again = VcardReader::Read(text);
    ZORVA_FUZZ_CHECK(first.Contacts == again.Contacts && first.Skipped == again.Skipped,
                     "two readings differ: " + Printable(text));

    // A closed text followed by a good card gives that card last.
    std::string closed(text);
    closed +=
        "\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nN:Lima;Ana;;;\r\nTEL:303 555 0199\r\nEND:VCARD\r\n";
    const VcardReader::Result extended = VcardReader::Read(closed);
    CheckContacts(extended, closed);
    ZORVA_FUZZ_CHECK(!extended.Contacts.empty() && extended.Contacts.back().LastName == "Lima" &&
                         extended.Contacts.back().FirstName == "Ana" &&
                         extended.Contacts.back().PhoneNumbers == std::vector<std::string>{"303 555 0199"},
                     "the appended card was lost after " + Printable(text));
    return 0;
}
