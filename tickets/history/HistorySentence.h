#pragma once

#include "core/ColorTypes.h"
#include "entities/tickets/AccountTicketItemEntity.h"
#include "entities/tickets/AccountTicketsResponseEntity.h"

#include <string>
#include <vector>

namespace Zorva {

// The history's rows: which items, in which order, and the sentence each one reads as.
namespace HistorySentence {

// TicketHistory followed by TicketsUsedSent, ordered by TicketExpiration, latest first, items without
// one last, ties in that combined order. Null entries are left out.
std::vector<AccountTicketItemEntityPtr> Items(const AccountTicketsResponseEntity& tickets);

struct Choice {
    const char* Term;
    ColorTypes Colour;
};
// Not scannable, else sent, else scanned, else not used.
Choice Choose(const AccountTicketItemEntity& item);

// The chosen term in the current language with every placeholder filled. A term without a
// translation shows the item's display title alone.
std::string Text(const AccountTicketItemEntity& item);

// Only shared tickets open a receipt.
bool HasReceipt(const AccountTicketItemEntity& item);
// "{0}?TicketIds={1}" of the receipt setting and the ticket; empty without a setting.
std::string ReceiptLink(const std::string& receiptUrl, const AccountTicketItemEntity& item);

} // namespace HistorySentence
} // namespace Zorva
