// The history's rows: their order, the sentence and colour of each, and the receipt link.
#include "platform/i18n/Localisation.h"
#include "platform/time/Culture.h"
#include "tickets/history/HistorySentence.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace Zorva;

namespace {

// Builds a scannable ticket that is neither sent nor scanned, so its sentence is the "not used"
// one until a test sets more fields.
AccountTicketItemEntityPtr Item(int id, std::optional<DateTime> expiration) {
    auto item = std::make_shared<AccountTicketItemEntity>();
    item->TicketId = id;
    item->TicketTitle = "General admission";
    item->Scannable = true;
    item->TicketExpiration = expiration;
    return item;
}

// Loads the term files from the source tree's assets, so the sentences expected below depend on
// the wording there. The US culture fixes the form of dates and times, such as 3/05/2025 and 2:00
// PM.
struct History : ::testing::Test {
    Localisation texts;
    void SetUp() override {
        texts.LoadFolder((std::filesystem::path(ZORVA_SOURCE_DIR) / "assets" / "localisation").string());
        Localisation::SetCurrent(&texts);
        Culture::SetCurrent(Culture::EnUs());
    }
    // The current localisation points at the fixture's member, which is destroyed with the
    // fixture, so the pointer has to be cleared here.
    void TearDown() override { Localisation::SetCurrent(nullptr); }
};

// Both lists are merged and the null entry is dropped. Item 3 expires in 2023 and leads; 1 and 5
// expire on the same day and keep their received order, with TicketHistory ahead of
// TicketsUsedSent; 2 and 4 have no expiry and close the list in that same order.
TEST_F(History, ListsLatestExpiryFirstThenItemsWithoutOne) {
    AccountTicketsResponseEntity tickets;
    tickets.TicketHistory = {Item(1, DateTime(2021, 5, 1)), Item(2, std::nullopt), nullptr};
    tickets.TicketsUsedSent = {Item(3, DateTime(2023, 1, 9)), Item(4, std::nullopt),
                               Item(5, DateTime(2021, 5, 1))};
    std::vector<int> ids;
    for (const auto& item : HistorySentence::Items(tickets))
        ids.push_back(item->TicketId);
    EXPECT_EQ(ids, (std::vector<int>{3, 1, 5, 2, 4}));
}

TEST_F(History, ChoosesTheTermAndColourInOrder) {
    struct Case {
        bool Scannable, Sent, Scanned;
        const char* Term;
        ColorTypes Colour;
    };
    // The flags overlap on purpose: the first case is also sent and scanned, the second also
    // scanned. They show the precedence: not scannable, then sent, then scanned, then unused.
    // Testing the conditions in another order would fail here.
    const Case cases[] = {
        {false, true, true, "TicketHistory NonScannableItem", ColorTypes::NonTicketItemText},
        {true, true, true, "TicketHistory TicketShared", ColorTypes::TicketSentText},
        {true, false, true, "TicketHistory TicketUsed", ColorTypes::TicketUsedText},
        {true, false, false, "TicketHistory TicketNotUsed", ColorTypes::TicketScannedText},
    };
    for (const Case& c : cases) {
        AccountTicketItemEntity item;
        item.Scannable = c.Scannable;
        item.WasSent = c.Sent;
        item.WasScanned = c.Scanned;
        HistorySentence::Choice choice = HistorySentence::Choose(item);
        // Compares the characters, since Term is a C string and two equal texts may have different
        // addresses.
        EXPECT_STREQ(choice.Term, c.Term);
        EXPECT_EQ(choice.Colour, c.Colour) << c.Term;
    }
}

TEST_F(History, FillsEveryPlaceholder) {
    AccountTicketItemEntityPtr shared = Item(70005, DateTime(2025, 6, 2, 23, 59, 0));
    shared->WasSent = true;
    shared->SentToText = "(303) 555-0199";
    shared->SentOnDateTime = DateTime(2025, 3, 5, 9, 30, 0);
    EXPECT_EQ(HistorySentence::Text(*shared),
              "General admission was sent to (303) 555-0199 on 3/05/2025. Tap for the receipt.");
    // With both destinations set, the address is shown and the number is not.
    shared->SentToEmail = "ana@mail.example";
    EXPECT_NE(HistorySentence::Text(*shared).find("sent to ana@mail.example"), std::string::npos);

    AccountTicketItemEntityPtr used = Item(70006, DateTime(2025, 4, 1));
    used->WasScanned = true;
    used->ScannedVenue = "North entrance";
    used->ScanDateTime = DateTime(2025, 4, 1, 11, 0, 0);
    // The content title takes the place of TicketTitle, so "General admission" no longer appears
    // in the sentence.
    used->CMSData = std::make_shared<CmsDataEntity>();
    used->CMSData->ShowTitle = "Night Sky Live";
    EXPECT_EQ(HistorySentence::Text(*used), "Night Sky Live was used at North entrance on 4/01/2025.");
    // The reservation time is added in brackets after the title. It is the reservation's start at
    // 14:00, not the scan at 11:00.
    used->HasReservationId = true;
    used->ReservationStartTime = DateTime(2025, 4, 1, 14, 0, 0);
    EXPECT_EQ(HistorySentence::Text(*used),
              "Night Sky Live (4/01/2025 at 2:00 PM) was used at North entrance on 4/01/2025.");

    // A missing expiry fills its placeholder with nothing, so the sentence ends "expired on ."
    // rather than showing the placeholder.
    AccountTicketItemEntityPtr unused = Item(70007, std::nullopt);
    EXPECT_EQ(HistorySentence::Text(*unused), "General admission was not used; it expired on .");
}

TEST_F(History, ATermWithoutTranslationShowsTheTitle) {
    // Replaces the fixture's terms with a table that has none, so the term chosen for the row
    // cannot be found.
    Localisation empty;
    Localisation::SetCurrent(&empty);
    EXPECT_EQ(HistorySentence::Text(*Item(1, std::nullopt)), "General admission");
}

// A receipt needs both WasSent and Scannable. ReceiptLink does not test either: it still builds a
// link for the item after Scannable is cleared, so callers ask HasReceipt first. An empty base
// address gives an empty link rather than a bare query.
TEST_F(History, OnlySharedTicketsHaveAReceiptLink) {
    AccountTicketItemEntityPtr item = Item(70005, std::nullopt);
    EXPECT_FALSE(HistorySentence::HasReceipt(*item));
    item->WasSent = true;
    EXPECT_TRUE(HistorySentence::HasReceipt(*item));
    item->Scannable = false;
    EXPECT_FALSE(HistorySentence::HasReceipt(*item));
    EXPECT_EQ(HistorySentence::ReceiptLink("https://x.example/site/ticket-receipt", *item),
              "https://x.example/site/ticket-receipt?TicketIds=70005");
    EXPECT_EQ(HistorySentence::ReceiptLink("", *item), "");
}

} // namespace
