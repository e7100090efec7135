#pragma once

#include "entities/tickets/AvailableReservationEntity.h"
#include "platform/time/DateTime.h"

#include <string>
#include <vector>

namespace Zorva {

// The rules of the slot list, apart from its screen.
namespace ReservationOptions {

// More slots than this, all of one show, are folded into one row.
constexpr size_t FoldAbove = 3;

// The slots still on sale at `now` (their off-sale moment not before it), in received order.
std::vector<AvailableReservationEntity> OnSale(const std::vector<AvailableReservationEntity>& slots,
                                               const DateTime& now);

// The rows of the list: with more than FoldAbove slots all of the first slot's show, the first slot
// alone, carrying in ListOfReservationIdsAndTimes the slots with places left ordered by start (ties
// in received order); otherwise the slots as they are.
std::vector<AvailableReservationEntity> Fold(std::vector<AvailableReservationEntity> slots);

// The content's ShowTitle when not empty, else the ShowName.
std::string ReservationName(const AvailableReservationEntity& slot);

// The most a row lets one choose: the list's maximum, but no more than the places left.
int MaxQuantity(int listMaximum, const AvailableReservationEntity& slot);

} // namespace ReservationOptions
} // namespace Zorva
