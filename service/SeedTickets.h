#pragma once

#include "service/AccountRecords.h"
#include "service/TicketRecords.h"

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace Zorva::Service {

struct SeedCheck;

// What an institution's seed holds for tickets (members as RecordTables declares them):
//
//   "Shows": [{"ShowReferenceId", "ReservationTypeId"?, "ShowTitle", "ShowSubtitle"?, "ShortDescription"?,
//              "FullDescription"?, "Video"?, "AgeRange"?, "AvailabilityDates"?, "Duration"?}],
//   "Slots": [{"ReservationId", "ReservationTypeId", "ShowReferenceId", "ShowName", "StartDateTime",
//              "EndDateTime", "OnSaleStartDateTime", "OffSaleDateTime", "Capacity", "Reserved"?}],
//   "ProductBarcodes": [{"SKU", "Barcode"}],
//
// and each account's "Tickets": [{"TicketId", "List": "InUse" | "Available" | "Reservable" | "UsedSent" |
// "History", "Barcode"?, "TicketTitle"?, the flags (Scannable true unless given), "ReservationTypeId"?,
// "SKU"?, the date-times?, "Qty"? (1), "BenefitIds"?: [ids], ..., "ShowReferenceId"?}]. Date-times are
// ServiceDateTime texts ("today+1T14:00"). Checks what spans records: slots and tickets name seeded
// shows, barcodes and SKUs are used once, a slot's type is its show's.
class SeedTickets {
public:
    struct Parsed {
        std::vector<ShowRecord> Shows;
        std::vector<SlotRecord> Slots;
        std::vector<ProductBarcodeRecord> Products;
        // In the order of each account's list.
        std::vector<TicketRecord> Tickets;
    };

    static bool Parse(const nlohmann::ordered_json& institution, int institutionId,
                      const std::vector<AccountRecord>& accounts, SeedCheck& check, Parsed& out);
};

} // namespace Zorva::Service
