/*
 * Turns a tickets response into what the history shows: one merged and sorted list of items, and
 * for an item a colour and a composed sentence. Choose decides term and colour together, and Text
 * fills the term from that same decision, so the two cannot disagree about an item. Nothing is
 * kept between calls, so Text can be called again whenever the sentence must be composed anew.
 */
#include "tickets/history/HistorySentence.h"

#include "core/Terms.h"
#include "entities/tickets/TicketPresentation.h"
#include "platform/i18n/Localisation.h"

#include <algorithm>

namespace Zorva::HistorySentence {

namespace {

std::string DateOf(const std::optional<DateTime>& when) {
    return when ? when->ToString("M/dd/yyyy") : std::string();
}

bool IsTranslated(const char* term) {
    Localisation* texts = Localisation::Current();
    return texts && texts->HasTerm(term);
}

} // namespace

std::vector<AccountTicketItemEntityPtr> Items(const AccountTicketsResponseEntity& tickets) {
    std::vector<AccountTicketItemEntityPtr> items;
    for (const auto* list : {&tickets.TicketHistory, &tickets.TicketsUsedSent})
        for (const AccountTicketItemEntityPtr& item : *list)
            if (item)
                items.push_back(item);
    // The first branch makes two undated items equivalent, which the strict weak ordering of the
    // sort requires, and puts a dated item before an undated one. Expirations none, 3 May and 9
    // May come out as 9 May, 3 May, none.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        if (!a->TicketExpiration || !b->TicketExpiration)
            return a->TicketExpiration.has_value() && !b->TicketExpiration.has_value();
        return *a->TicketExpiration > *b->TicketExpiration;
    });
    return items;
}

Choice Choose(const AccountTicketItemEntity& item) {
    // The order of the tests matters because the flags can be set together: an item both sent and
    // scanned reads as shared, not as used.
    if (!item.Scannable)
        return {"TicketHistory NonScannableItem", ColorTypes::NonTicketItemText};
    if (item.WasSent)
        return {"TicketHistory TicketShared", ColorTypes::TicketSentText};
    if (item.WasScanned)
        return {"TicketHistory TicketUsed", ColorTypes::TicketUsedText};
    return {"TicketHistory TicketNotUsed", ColorTypes::TicketScannedText};
}

std::string Text(const AccountTicketItemEntity& item) {
    const Choice choice = Choose(item);
    const std::string title = TicketPresentation::DisplayTitle(item);
    if (!IsTranslated(choice.Term))
        return title;
    // Stays empty unless there is both a reservation id and a start time; its placeholder is then
    // filled with nothing.
    std::string start;
    if (item.HasReservationId && item.ReservationStartTime) {
        start = ReplacePlaceholder(Translate("TicketHistory TicketStartDateTime"), "{Date}",
                                   item.ReservationStartTime->ToString("M/dd/yyyy"));
        start = ReplacePlaceholder(start, "{Time}", item.ReservationStartTime->ToString("h:mm tt"));
    }
    // The email wins when both are present; SentToText is used only when the email is empty.
    const std::string& destination = item.SentToEmail.IsEmpty() ? item.SentToText : item.SentToEmail;
    std::string text = Translate(choice.Term);
    const std::pair<const char*, std::string> values[] = {
        {"{TicketName}", title},
        {"{SentToDestination}", destination},
        {"{SentOnDate}", DateOf(item.SentOnDateTime)},
        {"{TicketUsedOnDate}", DateOf(item.ScanDateTime)},
        {"{TicketExpirationDate}", DateOf(item.TicketExpiration)},
        {"{UsedAtVenue}", item.ScannedVenue},
        {"{TicketStartDateTime}", start},
    };
    for (const auto& [placeholder, value] : values)
        text = ReplacePlaceholder(text, placeholder, value);
    return text;
}

// True in exactly the case where Choose picks the shared term.
bool HasReceipt(const AccountTicketItemEntity& item) {
    return item.Scannable && item.WasSent;
}

std::string ReceiptLink(const std::string& receiptUrl, const AccountTicketItemEntity& item) {
    if (receiptUrl.empty())
        return {};
    return receiptUrl + "?TicketIds=" + std::to_string(item.TicketId);
}

} // namespace Zorva::HistorySentence
