/*
 * Fills a small card with the title, date and quantity of the first entry in a list. Make builds
 * the labels empty, and SetDetails sets them from a copy of the entry. Date and quantity are given
 * as functions that translate when run, so they capture their values instead of referring to the
 * caller's list.
 */
#include "tickets/sharing/SharedTicketDetailsScript.h"

#include "core/Terms.h"
#include "entities/tickets/TicketPresentation.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/Localisation.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/widgets/Card.h"
#include "platform/ui/widgets/Texts.h"

namespace Zorva {

namespace {

// The term with its placeholders filled; empty when the term has no translation.
std::string Filled(const char* term, std::vector<std::pair<const char*, std::string>> values) {
    Localisation* texts = Localisation::Current();
    // A missing term gives an empty text, so the label stays blank.
    if (!texts || !texts->HasTerm(term))
        return {};
    std::string text = Translate(term);
    for (const auto& [placeholder, value] : values)
        text = ReplacePlaceholder(text, placeholder, value);
    return text;
}

} // namespace

SharedTicketDetailsScript& SharedTicketDetailsScript::Make(GameObject& parent) {
    auto& card = Widgets::MakeCard(parent, "SharedTicketDetails", {.Inside = {36, 36, 28, 28}, .Spacing = 6});
    auto& script = card.AddComponent<SharedTicketDetailsScript>();
    script.Title = &Widgets::MakeLabel(card, "Title", "", Theme::SectionTitle);
    script.Date = &Widgets::MakeLabel(card, "Date", "", Theme::Body.WithInk(Theme::Accent));
    script.Quantity = &Widgets::MakeLabel(card, "Quantity", "", Theme::Hint);
    return script;
}

void SharedTicketDetailsScript::SetDetails(const std::vector<AccountTicketItemEntityPtr>& ticketItems) {
    // With no first entry the labels keep whatever they showed before.
    if (ticketItems.empty() || !ticketItems.front())
        return;
    AccountTicketItemEntity ticket = *ticketItems.front();
    LocalizedText::ShowPlain(*Title, TicketPresentation::DisplayTitle(ticket));
    LocalizedText::ShowComposed(*Date, [ticket] {
        // A reservation takes precedence over the expiration: an entry with a reservation id but
        // no start time shows an empty date, even if it has an expiration.
        if (ticket.HasReservationId) {
            if (!ticket.ReservationStartTime)
                return std::string();
            return Filled("MyTickets Available Label TicketWithReservationDateTime",
                          {{"{Date}", ticket.ReservationStartTime->ToString("M/dd/yyyy")},
                           {"{Time}", ticket.ReservationStartTime->ToString("h:mm tt")}});
        }
        if (!ticket.TicketExpiration)
            return std::string();
        // The day has no leading zero here, unlike in the reservation date: 3/5/2025 against
        // 3/05/2025.
        return Filled("MyTickets Available Label TicketExpirationDate",
                      {{"{ExpirationDate}", ticket.TicketExpiration->ToString("M/d/yyyy")}});
    });
    int qty = ticket.Qty;
    LocalizedText::ShowComposed(*Quantity, [qty] {
        return ReplacePlaceholder(Translate("MyTickets Available Label Qty"), "{Qty}", std::to_string(qty));
    });
}

} // namespace Zorva
