#pragma once

#include "service/AccountRecords.h"

#include <string>
#include <string_view>
#include <vector>

namespace Zorva::Service {

// A text-capable phone as the sign-in options show it: only its last digits.
struct RevealedPhone {
    int PhoneId = 0;
    int PhoneType = 0;
    // "(###) ###-0147"
    std::string Shown;
    // "0147": what the app sends back as the destination.
    std::string LastDigits;
};

// Where a validation code may be texted: the account holder's numbers that accept texts. A number is
// revealed by its last four digits, or by as many more as it takes to tell it from the holder's other
// text-capable numbers.
class PhoneDestinations {
public:
    static constexpr std::size_t RevealedDigits = 4;

    static std::vector<RevealedPhone> Reveal(const std::vector<PhoneRecord>& phones);

    enum class Match { Found, NotTextCapable, NotOnAccount };
    // Finds the phone a destination names: at least its revealed last digits, or the whole number, also
    // with a country code before it (other characters are ignored). A whole number of the account that
    // takes no texts gives NotTextCapable.
    static Match Find(const std::vector<PhoneRecord>& phones, std::string_view destination,
                      const PhoneRecord** found);

    static std::string Digits(std::string_view text);
    // The phones of the account holder's own contact.
    static std::vector<PhoneRecord> OfAccountHolder(const AccountRecord& account);
};

} // namespace Zorva::Service
