#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Zorva::Service {

// The ticket data the service holds, in the shapes the ticket answers carry. Date-times are
// ServiceDateTime texts (relative ones from the seed, absolute ones the service wrote); strings that
// may be absent are optional. RecordTables declares how each record is seeded, stored and sent.

// The content record of a show or event: what the app's `CMSData` carries. Its pictures are drawn by
// the service (MediaLibrary).
struct ShowRecord {
    int ShowReferenceId = 0;
    int InstitutionId = 0;
    int ReservationTypeId = 0; // 0: the show is not reserved by time slot
    std::string ShowTitle;
    std::optional<std::string> FullDescription, ShortDescription, Video, ShowSubtitle, AgeRange,
        AvailabilityDates, Duration;

    bool operator==(const ShowRecord&) const = default;
};

// A reservable time slot of a show: issuing a ticket with its id takes one of its places.
struct SlotRecord {
    int ReservationId = 0;
    int InstitutionId = 0;
    int ReservationTypeId = 0;
    int ShowReferenceId = 0;
    std::string ShowName;
    std::string StartDateTime, EndDateTime, OnSaleStartDateTime, OffSaleDateTime;
    int Capacity = 0;
    int Reserved = 0; // places taken
    // Filled by the store from the shows, for the answers.
    std::optional<ShowRecord> Show;

    int Available() const { return Capacity > Reserved ? Capacity - Reserved : 0; }
    bool operator==(const SlotRecord&) const = default;
};

// The lists of the tickets answer a ticket belongs to, as stored.
namespace TicketList {
constexpr const char* InUse = "InUse";
constexpr const char* Available = "Available";
constexpr const char* Reservable = "Reservable";
constexpr const char* UsedSent = "UsedSent";
constexpr const char* History = "History";
// An entitlement whose benefits are all spent: kept, not sent.
constexpr const char* Spent = "Spent";
} // namespace TicketList

// A ticket on an account, issued (it has a barcode) or an entitlement still to be issued (it has
// the benefit ids that pay for its tickets).
struct TicketRecord {
    int TicketId = 0;
    int AccountId = 0;
    std::string List; // a TicketList value
    std::optional<std::string> Barcode, TicketTitle;
    bool WasNotIssued = false;
    bool WasScanned = false;
    bool WasSent = false;
    bool Scannable = true;
    bool RequiresReservation = false;
    std::optional<int> ReservationTypeId;
    std::optional<std::string> Sku;
    std::optional<std::string> TicketExpiration, ReservationStartTime, ScanDateTime;
    std::optional<std::string> SentToEmail, SentToText, ScannedVenue;
    std::optional<std::string> SentOnDateTime, SentTicketToken;
    bool SelectDate = false;
    bool HasReservationId = false;
    std::optional<int> ReservationId;
    int Qty = 0;
    std::vector<int> BenefitIds;
    std::optional<std::string> PossibleSingleUseVenuesForUse, PossibleMultiUseVenuesForUse;
    // The show whose content the ticket carries.
    std::optional<int> ShowReferenceId;
    // Filled by the store from the shows, for the answers.
    std::optional<ShowRecord> Show;

    bool IsIssued() const { return Barcode && !Barcode->empty(); }
    bool operator==(const TicketRecord&) const = default;
};

// The code shown for a product (a discount, a voucher), looked up by its SKU.
struct ProductBarcodeRecord {
    int InstitutionId = 0;
    std::string Sku;
    std::string Barcode;

    bool operator==(const ProductBarcodeRecord&) const = default;
};

} // namespace Zorva::Service
