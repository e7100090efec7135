/*
 * Works out what the slot list shows, without touching any screen object. OnSale filters a
 * search's answer by time, Fold turns the remaining slots into rows, and the last two functions
 * give a row its name and its quantity limit. Fold should get the filtered slots, as it does not
 * look at off-sale times itself.
 */
#include "tickets/reservations/ReservationOptions.h"

#include <algorithm>

namespace Zorva::ReservationOptions {

std::vector<AvailableReservationEntity> OnSale(const std::vector<AvailableReservationEntity>& slots,
                                               const DateTime& now) {
    std::vector<AvailableReservationEntity> kept;
    for (const AvailableReservationEntity& slot : slots)
        if (slot.OffSaleDateTime >= now)
            kept.push_back(slot);
    return kept;
}

std::vector<AvailableReservationEntity> Fold(std::vector<AvailableReservationEntity> slots) {
    // Three slots stay three rows; a fourth of the same show folds them into one.
    if (slots.size() <= FoldAbove)
        return slots;
    const int show = slots.front().ShowReferenceId;
    bool oneShow = std::all_of(slots.begin(), slots.end(), [show](const AvailableReservationEntity& s) {
        return s.ShowReferenceId == show;
    });
    if (!oneShow)
        return slots;
    std::vector<const AvailableReservationEntity*> open;
    // Sold-out slots are left out of the times. If none has places left, the list of times stays
    // empty, and the row is then an ordinary one.
    for (const AvailableReservationEntity& slot : slots)
        if (slot.Available > 0)
            open.push_back(&slot);
    std::stable_sort(open.begin(), open.end(),
                     [](const auto* a, const auto* b) { return a->StartDateTime < b->StartDateTime; });
    std::vector<ReservationIdAndTimeEntity> times;
    for (const AvailableReservationEntity* slot : open)
        times.push_back({slot->ReservationId, slot->StartDateTime});
    // Moved from only after the times are copied, because `open` points into `slots` and may
    // include this first slot.
    AvailableReservationEntity first = std::move(slots.front());
    first.ListOfReservationIdsAndTimes = std::move(times);
    return {std::move(first)};
}

std::string ReservationName(const AvailableReservationEntity& slot) {
    if (slot.CMSData && !slot.CMSData->ShowTitle.IsEmpty())
        return slot.CMSData->ShowTitle;
    return slot.ShowName;
}

int MaxQuantity(int listMaximum, const AvailableReservationEntity& slot) {
    // With a maximum of 4 and 2 places left, the limit is 2.
    return std::min(listMaximum, slot.Available);
}

} // namespace Zorva::ReservationOptions
