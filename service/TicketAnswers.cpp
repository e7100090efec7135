/*
 * Builds the JSON texts that answer ticket requests from codes and records the caller has already
 * gathered, and keeps nothing between calls. Answers that carry a message start from Outcome and
 * then add their own members, while records pass through the RecordTables descriptions, which turn
 * them into wire form with the given context. Members are sent in the order they are assigned,
 * because ordered_json keeps insertion order, so moving an assignment changes the text.
 */
#include "service/TicketAnswers.h"

#include "service/RecordTables.h"

#include <nlohmann/json.hpp>

namespace Zorva::Service {

namespace {

using Json = nlohmann::ordered_json;

Json Outcome(ResponseCode code, std::string_view message) {
    Json answer = Json::object();
    answer["ResponseCode"] = static_cast<int>(code);
    answer["ResponseMessage"] = std::string(message);
    return answer;
}

} // namespace

std::string TicketAnswers::Tickets(ResponseCode code, std::string_view message,
                                   const std::vector<TicketRecord>& tickets, const WireContext& context) {
    Json answer = Outcome(code, message);
    // Pairs each member of the answer with the stored list that fills it. TicketList::Spent has no
    // pair, so a ticket in that list is left out even when the caller passes it in.
    const std::pair<const char*, const char*> lists[] = {
        {"TicketsAvailable", TicketList::Available}, {"TicketsReservable", TicketList::Reservable},
        {"TicketsInUse", TicketList::InUse},         {"TicketsUsedSent", TicketList::UsedSent},
        {"TicketHistory", TicketList::History},
    };
    for (const auto& [name, list] : lists) {
        // Made anew for each list, so a list without tickets is still sent, as []. Going through
        // all tickets per list keeps their given order within it.
        Json items = Json::array();
        for (const TicketRecord& ticket : tickets) {
            if (ticket.List == list) {
                items.push_back(RecordTables::Tickets().ToWire(ticket, context));
            }
        }
        answer[name] = std::move(items);
    }
    // Compact text (-1) with UTF-8 left unescaped (false). The replace handler writes U+FFFD for
    // invalid UTF-8, where the default one would throw.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string TicketAnswers::Scanned(ResponseCode code, bool wasScanned) {
    Json answer = Json::object();
    answer["ResponseCode"] = static_cast<int>(code);
    answer["WasTicketScanned"] = wasScanned;
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string TicketAnswers::Issued(ResponseCode code, std::string_view message,
                                  const std::vector<int>& ticketIds) {
    Json answer = Outcome(code, message);
    answer["IssuedTicketIds"] = ticketIds;
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string TicketAnswers::Reservations(const std::vector<SlotRecord>& slots, const WireContext& context) {
    Json list = Json::array();
    for (const SlotRecord& slot : slots) {
        list.push_back(RecordTables::Slots().ToWire(slot, context));
    }
    Json answer = Json::object();
    answer["AvailableReservations"] = std::move(list);
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string TicketAnswers::Shared(ResponseCode code, std::string_view message,
                                  const std::vector<int>& ticketIds) {
    Json answer = Outcome(code, message);
    answer["SharedTicketIds"] = ticketIds;
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string TicketAnswers::Barcodes(ResponseCode code, std::string_view message,
                                    const std::vector<ProductBarcodeRecord>& products,
                                    const WireContext& context) {
    Json answer = Outcome(code, message);
    Json barcodes = Json::array();
    for (const ProductBarcodeRecord& product : products) {
        barcodes.push_back(RecordTables::ProductBarcodes().ToWire(product, context));
    }
    answer["Barcodes"] = std::move(barcodes);
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace Zorva::Service
