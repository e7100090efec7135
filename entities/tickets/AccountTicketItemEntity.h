#pragma once

#include "entities/tickets/CmsDataEntity.h"
#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"
#include "platform/time/DateTime.h"

#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace Zorva {

// One ticket, or ticket-like item, on the account: an issued ticket (it has a barcode) or an
// entitlement still to be issued (no barcode). The screens share one instance between a list, its
// row and the screens a row opens, and some change it in place (the quantity, the reserved slot),
// so lists hold it by shared_ptr. TicketPresentation gives its display title and date.
struct AccountTicketItemEntity {
    NullableString Barcode; // the scannable code; null or empty: not issued yet
    NullableString TicketTitle;
    bool WasNotIssued = false; // carried, not interpreted
    bool WasScanned = false;   // used at a venue
    bool WasSent = false;      // shared with another person
    bool Scannable = false;    // false for an item that is not a ticket
    bool RequiresReservation = false;
    std::optional<int> ReservationTypeId; // whose time slots a reservation searches
    NullableString SKU;
    int TicketId = 0;
    std::optional<DateTime> TicketExpiration;
    std::optional<DateTime> ReservationStartTime; // start of the reserved time slot
    std::optional<DateTime> ScanDateTime;
    NullableString SentToEmail;
    NullableString SentToText;
    NullableString ScannedVenue;
    std::optional<DateTime> SentOnDateTime;
    NullableString SentTicketToken; // carried, not interpreted
    bool SelectDate = false;        // reserving starts with choosing a date
    bool HasReservationId = false;  // bound to a reserved time slot
    std::optional<int> ReservationId;
    int Qty = 0;
    std::vector<int> BenefitIds; // the membership benefits behind the entry; issuing n uses the first n
    NullableString PossibleSingleUseVenuesForUse; // carried
    NullableString PossibleMultiUseVenuesForUse;  // carried
    std::shared_ptr<CmsDataEntity> CMSData;

    static constexpr auto JsonFields() {
        using T = AccountTicketItemEntity;
        return std::tuple{Field("Barcode", &T::Barcode),
                          Field("TicketTitle", &T::TicketTitle),
                          Field("WasNotIssued", &T::WasNotIssued),
                          Field("WasScanned", &T::WasScanned),
                          Field("WasSent", &T::WasSent),
                          Field("Scannable", &T::Scannable),
                          Field("RequiresReservation", &T::RequiresReservation),
                          Field("ReservationTypeId", &T::ReservationTypeId),
                          Field("SKU", &T::SKU),
                          Field("TicketId", &T::TicketId),
                          Field("TicketExpiration", &T::TicketExpiration),
                          Field("ReservationStartTime", &T::ReservationStartTime),
                          Field("ScanDateTime", &T::ScanDateTime),
                          Field("SentToEmail", &T::SentToEmail),
                          Field("SentToText", &T::SentToText),
                          Field("ScannedVenue", &T::ScannedVenue),
                          Field("SentOnDateTime", &T::SentOnDateTime),
                          Field("SentTicketToken", &T::SentTicketToken),
                          Field("SelectDate", &T::SelectDate),
                          Field("HasReservationId", &T::HasReservationId),
                          Field("ReservationId", &T::ReservationId),
                          Field("Qty", &T::Qty),
                          Field("BenefitIds", &T::BenefitIds),
                          Field("PossibleSingleUseVenuesForUse", &T::PossibleSingleUseVenuesForUse),
                          Field("PossibleMultiUseVenuesForUse", &T::PossibleMultiUseVenuesForUse),
                          Field("CMSData", &T::CMSData)};
    }
};

using AccountTicketItemEntityPtr = std::shared_ptr<AccountTicketItemEntity>;

// Read and written through these codecs, instantiated once in AccountTicketItemEntity.cpp.
extern template struct JsonCodec<AccountTicketItemEntity>;
extern template struct JsonCodec<std::vector<AccountTicketItemEntityPtr>>;

} // namespace Zorva
