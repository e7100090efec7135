#pragma once

#include <string>
#include <string_view>

namespace Zorva {

class Text;
struct AccountTicketItemEntity;

// The texts the ticket screens compose from terms and a ticket's values.
namespace TicketTexts {

// The translation of the term, or nothing when it has none.
std::string TermOrEmpty(std::string_view term);
// The term's translation with one placeholder filled in (nothing without a translation).
std::string Fill(std::string_view term, std::string_view placeholder, std::string_view value);

// Shows the ticket's date line on the text (following language changes) and colours it; hides the
// text's object when the ticket has no date.
void ShowRowDate(Text& text, const AccountTicketItemEntity& ticket);

} // namespace TicketTexts
} // namespace Zorva
