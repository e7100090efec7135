#pragma once

#include "service/ResponseCode.h"
#include "service/TicketRecords.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zorva::Service {

class SeedData;

// The tickets side of the service's database: the shows, their time slots, the accounts' tickets with
// the benefit ids behind them, and the codes of products. Issuing spends a benefit (and a slot's place)
// for a new ticket with a barcode of its own; a door scan marks a ticket used. Times are ServiceDateTime
// texts given by the caller ("now" absolute, "today" a day). Opens its own connection to a database
// whose schema ServiceStore has brought up to date. Safe to use from several request threads at once.
class TicketStore {
public:
    ~TicketStore();
    TicketStore(const TicketStore&) = delete;
    TicketStore& operator=(const TicketStore&) = delete;

    static std::unique_ptr<TicketStore> Open(const std::filesystem::path& file, std::string& error);

    // Adds what the seed holds for tickets that is not stored yet; stored rows are left as they are (a
    // ticket that was issued from or scanned stays so). The seed's accounts must be stored already.
    bool ApplySeed(const SeedData& seed, std::string& error);

    // The account's tickets in their order, each with its show; spent entitlements are left out.
    std::vector<TicketRecord> AccountTickets(int accountId) const;
    // The ticket with this barcode, of any account.
    std::optional<TicketRecord> FindByBarcode(std::string_view barcode) const;
    // The institution's time slots in start order, each with its show.
    std::vector<SlotRecord> Slots(int institutionId) const;
    // The title of every show, by id.
    std::map<int, std::string> ShowTitles() const;
    // The codes of the products, in the order asked (SKUs compared ignoring case); unknown SKUs are left
    // out.
    std::vector<ProductBarcodeRecord> ProductBarcodes(int institutionId,
                                                      const std::vector<std::string>& skus) const;

    struct IssueRequest {
        int BenefitId = 0;
        int ReservationId = 0; // 0: none
    };
    struct Issued {
        ResponseCode Code = ResponseCode::Success;
        std::string Message;
        std::vector<int> TicketIds; // of the new tickets, in request order
    };
    // One new ticket per request, all or none. A request spends its benefit, which must belong to an
    // entitlement (no barcode) of the account; the entitlement loses the id and a unit of its quantity,
    // and is spent with its last id. The new ticket joins the account's available tickets with a unique
    // barcode, carrying the spent benefit id. A reservation id that names a time slot of the institution
    // takes one of its places: the slot must be on sale at `now`, have a place left and be of the
    // entitlement's type. An entitlement that requires a reservation needs such a slot; for one that does
    // not, a reservation id that names no slot is not used (the app may send another id there).
    Issued Issue(int institutionId, int accountId, const std::vector<IssueRequest>& requests,
                 std::string_view today, std::string_view now);

    struct Shared {
        ResponseCode Code = ResponseCode::Success;
        std::string Message;
        std::vector<TicketRecord> Tickets; // as they are afterwards, in the order asked
    };
    // Sends the account's issued tickets to another person, all or none: each must be the account's,
    // issued, not used and not sent before (a ticket named twice counts once). They move to the used and
    // sent list with the destination (`email` or `phone`, one of them) and the moment.
    Shared Share(int accountId, const std::vector<int>& ticketIds, const std::string& email,
                 const std::string& phone, std::string_view now);
    // The sent tickets among these ids, of any account, in the order asked.
    std::vector<TicketRecord> SentTickets(const std::vector<int>& ticketIds) const;

    enum class Scan { Scanned, AlreadyScanned, Unknown, Failed };
    // Marks the ticket with this barcode used at `venue` at `now`, as a door scanner does; `ticket` gets
    // the ticket as it is afterwards (Scanned, AlreadyScanned).
    Scan MarkScanned(std::string_view barcode, std::string_view venue, std::string_view now,
                     TicketRecord& ticket);

private:
    struct Impl;
    explicit TicketStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace Zorva::Service
