#pragma once

#include "entities/tickets/SharedTicketDestinationEntity.h"

#include <string>
#include <string_view>

namespace Zorva {

// What the share screen accepts as a destination, and how it sends it.
namespace ShareDestination {

enum class Kind { Invalid, Email, PhoneNumber };

// The text upper-cased (invariant) and trimmed: with an "@", an e-mail address when it matches
// ^[A-Z0-9._%+-]+@[A-Z0-9.-]+\.[A-Z]{2,}$ in full; otherwise a phone number when exactly 10 decimal
// digits remain after removing every other character.
Kind Check(std::string_view text);

// The decimal digits of the text, in order.
std::string DigitsOf(std::string_view text);

// The destination of a share, from the text exactly as entered: Email when it holds an "@", else
// PhoneNumber. The names stay null.
SharedTicketDestinationEntity Make(const std::string& text);

// A destination picked from a contact as the field shows it: a phone number without any "+1", then
// without any "+011"; an e-mail address as it is (a "+1" inside one is part of the mailbox).
std::string FromContact(const std::string& destination);

} // namespace ShareDestination
} // namespace Zorva
