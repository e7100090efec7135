// The slot list's rules: which slots stay on sale, when the times of one show fold into one row, the
// name a row shows and its quantity bound.
#include "tickets/reservations/ReservationOptions.h"

#include <gtest/gtest.h>

using namespace Zorva;

namespace {

// Sales stop 15 minutes before the start, so a slot at 10:00 goes off sale at 9:45. Ten places are
// left unless a test says otherwise.
AvailableReservationEntity Slot(int id, int show, int hour, int available = 10) {
    AvailableReservationEntity slot;
    slot.ReservationId = id;
    slot.ShowReferenceId = show;
    slot.StartDateTime = DateTime(2025, 6, 2, hour, 0, 0);
    slot.OffSaleDateTime = DateTime(2025, 6, 2, hour, 0, 0).AddMinutes(-15);
    slot.Available = available;
    return slot;
}

std::vector<int> Ids(const std::vector<AvailableReservationEntity>& slots) {
    std::vector<int> ids;
    for (const auto& s : slots)
        ids.push_back(s.ReservationId);
    return ids;
}

// Lists the times folded into a row; it is empty for a row that stands for itself alone.
std::vector<int> FoldedIds(const AvailableReservationEntity& slot) {
    std::vector<int> ids;
    for (const auto& t : slot.ListOfReservationIdsAndTimes)
        ids.push_back(t.ReservationId);
    return ids;
}

// Starts are 14, 10, 12 and 16 o'clock for ids 1, 2, 4 and 3. The row keeps id 1 because it was
// received first, not because it starts first. Its times leave out sold-out id 2 and run 12, 14,
// 16, which gives 4, 1, 3.
TEST(ReservationOptions, FourTimesOfOneShowFoldIntoTheFirstWithTheOpenOnesInStartOrder) {
    // Received out of start order, one of them sold out.
    auto rows = ReservationOptions::Fold({Slot(1, 7, 14), Slot(2, 7, 10, 0), Slot(3, 7, 16), Slot(4, 7, 12)});
    // Stops the test when the row is missing, since the next lines index it.
    ASSERT_EQ(Ids(rows), (std::vector<int>{1}));
    EXPECT_EQ(FoldedIds(rows[0]), (std::vector<int>{4, 1, 3}));
    EXPECT_EQ(rows[0].ListOfReservationIdsAndTimes[0].StartDateTime, DateTime(2025, 6, 2, 12, 0, 0));
}

// The carrying row is sold out and so is missing from its own times, yet its 0 places still limit
// the quantity: the smaller of 5 and 0 is 0, although the other slots have 10 each.
TEST(ReservationOptions, TheFirstSlotCarriesTheFoldEvenSoldOutAndBoundsEveryTime) {
    auto rows = ReservationOptions::Fold({Slot(1, 7, 10, 0), Slot(2, 7, 12), Slot(3, 7, 14), Slot(4, 7, 16)});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(FoldedIds(rows[0]), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(ReservationOptions::MaxQuantity(5, rows[0]), 0);
}

// Ids 2, 3 and 4 all start at 10:00, so the sort has to be stable to give 2, 3, 4 before the noon
// slot 1.
TEST(ReservationOptions, EqualStartsKeepTheirReceivedOrder) {
    auto rows = ReservationOptions::Fold({Slot(1, 7, 12), Slot(2, 7, 10), Slot(3, 7, 10), Slot(4, 7, 10)});
    EXPECT_EQ(FoldedIds(rows[0]), (std::vector<int>{2, 3, 4, 1}));
}

// Folding needs at least four slots and a single show among them. The second case has four slots,
// but one belongs to show 8, so nothing folds, not even the three of show 7. Unfolded rows must
// have no times, as that is what tells the two kinds apart.
TEST(ReservationOptions, ThreeSlotsOrTwoShowsStayAsTheyAre) {
    struct Case {
        const char* Name;
        std::vector<AvailableReservationEntity> Slots;
    };
    const Case cases[] = {
        {"three of one show", {Slot(1, 7, 10), Slot(2, 7, 12), Slot(3, 7, 14)}},
        {"four of two shows", {Slot(1, 7, 10), Slot(2, 7, 12), Slot(3, 8, 14), Slot(4, 7, 16)}},
        {"none", {}},
    };
    for (const Case& c : cases) {
        auto rows = ReservationOptions::Fold(c.Slots);
        EXPECT_EQ(Ids(rows), Ids(c.Slots)) << c.Name;
        for (const auto& row : rows)
            EXPECT_TRUE(row.ListOfReservationIdsAndTimes.empty()) << c.Name;
    }
}

// The comparison is strict: a slot is dropped when its off-sale time lies before now. One that
// equals now, 11:45 here, is kept.
TEST(ReservationOptions, ASlotOffSaleAMinuteAgoIsDroppedOneOffSaleNowStays) {
    DateTime now(2025, 6, 2, 11, 45, 0);
    AvailableReservationEntity gone = Slot(1, 7, 10), atNow = Slot(2, 7, 12), later = Slot(3, 7, 14);
    gone.OffSaleDateTime = now.AddMinutes(-1);
    atNow.OffSaleDateTime = now;
    EXPECT_EQ(Ids(ReservationOptions::OnSale({gone, atNow, later}, now)), (std::vector<int>{2, 3}));
}

TEST(ReservationOptions, TheNameIsTheContentTitleUnlessEmptyAndTheMaximumTheSmallerBound) {
    AvailableReservationEntity slot = Slot(1, 7, 10, 3);
    slot.ShowName = "Planetarium";
    EXPECT_EQ(ReservationOptions::ReservationName(slot), "Planetarium");
    // Content data that exists but has no title must not blank the name, so the show's own name
    // stays until ShowTitle is filled.
    slot.CMSData = std::make_shared<CmsDataEntity>();
    EXPECT_EQ(ReservationOptions::ReservationName(slot), "Planetarium") << "an empty content title";
    slot.CMSData->ShowTitle = "Night Sky Live";
    EXPECT_EQ(ReservationOptions::ReservationName(slot), "Night Sky Live");
    // With neither source the name is an empty string, not an error.
    slot.ShowName = {};
    slot.CMSData.reset();
    EXPECT_EQ(ReservationOptions::ReservationName(slot), "");
    // The slot has 3 places: with 2 benefits the limit is 2, with 5 it is 3.
    EXPECT_EQ(ReservationOptions::MaxQuantity(2, slot), 2) << "the benefits being issued";
    EXPECT_EQ(ReservationOptions::MaxQuantity(5, slot), 3) << "the places left";
}

} // namespace
