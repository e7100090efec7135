/*
 * Composes ticket texts by looking up a term and replacing its placeholders. ShowRowDate hands the
 * text a function and not a finished string, so the line can be built again in another language.
 */
#include "tickets/mytickets/TicketTexts.h"

#include "core/ColorTypes.h"
#include "core/Terms.h"
#include "entities/tickets/AccountTicketItemEntity.h"
#include "entities/tickets/TicketPresentation.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/Localisation.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Text.h"

namespace Zorva::TicketTexts {

std::string TermOrEmpty(std::string_view term) {
    const Localisation* texts = Localisation::Current();
    // Checked first, so a missing term or no current localisation gives an empty string.
    if (!texts || !texts->HasTerm(term))
        return {};
    return texts->GetTranslation(term);
}

std::string Fill(std::string_view term, std::string_view placeholder, std::string_view value) {
    return ReplacePlaceholder(TermOrEmpty(term), placeholder, value);
}

void ShowRowDate(Text& text, const AccountTicketItemEntity& ticket) {
    std::optional<DateTime> date = TicketPresentation::Date(ticket);
    text.Owner().SetActive(date.has_value());
    if (!date) {
        LocalizedText::ShowPlain(text, "");
        return;
    }
    DateTime when = *date;
    if (ticket.HasReservationId) {
        text.SetColor(ColorOf(ColorTypes::ReservedTicketDate));
        // Captures the date by value, since the function can run again after the ticket reference
        // has ended. Example: 5 March 2024, 14:30 fills {Date} with 3/5/2024 and {Time} with 2:30
        // PM.
        LocalizedText::ShowComposed(text, [when] {
            std::string line = Fill("MyTickets Available Label TicketWithReservationDateTime", "{Date}",
                                    when.ToString("M/d/yyyy"));
            return ReplacePlaceholder(line, "{Time}", when.ToString("h:mm tt"));
        });
    } else {
        text.SetColor(ColorOf(ColorTypes::ExpiredTicketDate));
        LocalizedText::ShowComposed(text, [when] {
            return Fill("MyTickets Available Label TicketExpirationDate", "{ExpirationDate}",
                        when.ToString("M/d/yyyy"));
        });
    }
}

} // namespace Zorva::TicketTexts
