// The scannable ticket view opened from the today list: the pages, the counter, the barcodes asked
// of the encoder, the scanned label, the date texts and closing.
#include "core/ApplicationManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/fakes/FakeServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedView.h"
#include "platform/ui/Text.h"
#include "tests/tickets/TicketScreenWorld.h"
#include "tickets/mytickets/MyTickets.h"
#include "tickets/mytickets/TicketsTodaySectionScript.h"
#include "tickets/scan/AccountTicketScannablePreFabScript.h"
#include "tickets/scan/ScannableTicketsViewScript.h"

using namespace Zorva;
using namespace Zorva::Testing;

namespace {

// Both paths are relative to the scene object the fixture looks them up from. View is also the
// prefix of the body, counter and button paths built below, so moving the view in the scene means
// changing this one string.
constexpr const char* View = "MyTicketsCanvas/ScanTicketsView";
constexpr const char* TodayList = "MyTicketsCanvas/Sections/TodaySection/TodayList";

// Reads the open view the way a user sees it, through scene objects, and goes to the script itself
// where a test needs its state or a direct call. The helpers dereference what they find without a
// check, so ask only for pages and parts that exist at that moment.
struct ScanView : TicketScreenWorld {
    ScannableTicketsViewScript& Script() { return *Object(View).GetComponent<ScannableTicketsViewScript>(); }
    PagedView& Pages() { return *Object(std::string(View) + "/Body/Pages").GetComponent<PagedView>(); }
    std::string Counter() {
        return Object(std::string(View) + "/Body/PageCounter").GetComponent<Text>()->GetText();
    }
    // Pages are found by ticket id, not by position: in the first test Page(5) is the fourth page,
    // counter "4/4".
    GameObject& Page(int ticketId) { return *Pages().Strip().Find("TicketPage" + std::to_string(ticketId)); }
    bool Part(int ticketId, const std::string& part) {
        return Page(ticketId).Find("Face/" + part)->ActiveInHierarchy();
    }
    std::string TextOf(int ticketId, const std::string& part) {
        return Page(ticketId).Find("Face/" + part)->GetComponent<Text>()->GetText();
    }
    Image& Barcode(int ticketId) {
        return *Page(ticketId).Find("Face/BarcodePlate/Barcode")->GetComponent<Image>();
    }
    // Returns the texts in the order they were asked for, from the start of the test, since
    // nothing here clears the recorded requests. Each call also checks the size and symbology of
    // every request so far; a mismatch fails the test but still returns the list.
    std::vector<std::string> Encoded() {
        std::vector<std::string> texts;
        for (const auto& r : fakes.Barcodes.Requests) {
            EXPECT_EQ(r.Asked.Width, 512);
            EXPECT_EQ(r.Asked.Height, 256);
            EXPECT_EQ(r.Asked.Symbology, BarcodeSymbology::Code128);
            texts.push_back(r.Asked.Text);
        }
        return texts;
    }
};

TEST_F(ScanView, OpensOnTheTappedTicketAndPagesWithOnlyTheCurrentBarcodeShown) {
    Open();
    ASSERT_TRUE(TapRow(TodayList, 3));
    ASSERT_TRUE(Shown(View));
    runtime.Step(Frame);
    EXPECT_EQ(Counter(), "3/4");
    EXPECT_EQ(Pages().CurrentPageNumber(), 3);
    // Four pages exist but one barcode has been asked for, so encoding waits until a page becomes
    // the current one.
    EXPECT_EQ(Encoded(), std::vector<std::string>{"QVT3"});
    EXPECT_TRUE(Part(3, "BarcodePlate/Barcode"));
    EXPECT_NE(Barcode(3).GetSprite(), nullptr);
    EXPECT_EQ(TextOf(3, "Title"), "Ticket 3");
    // Reserved: the day and the time, no expiration.
    EXPECT_EQ(TextOf(3, "Date"), "Date: 6/2/2025");
    EXPECT_EQ(TextOf(3, "Time"), "Time: 2:00 PM");
    EXPECT_FALSE(Part(3, "Expiration"));
    ASSERT_EQ(manager->BackButtonActions().Entries().back().LayerType, NavigationLayerTypeEnum::OneWay);

    ASSERT_TRUE(Tap(std::string(View) + "/Body/Navigation/NextButton"));
    runtime.Advance(0.5);
    EXPECT_EQ(Counter(), "4/4");
    EXPECT_FALSE(Part(3, "BarcodePlate/Barcode"));
    EXPECT_FALSE(Part(3, "ScannedLabel"));
    EXPECT_TRUE(Part(5, "BarcodePlate/Barcode"));
    // The list accumulates: QVT3 from opening, then QVT5 from paging.
    EXPECT_EQ(Encoded(), (std::vector<std::string>{"QVT3", "QVT5"}));
    EXPECT_EQ(TextOf(5, "Expiration"), "Valid until 7/2/2025");
    EXPECT_FALSE(Part(5, "Date"));
    EXPECT_FALSE(Part(5, "Time"));

    // Back to the scanned one: its label, from the stored ticket (offline, the check says no).
    ASSERT_TRUE(Tap(std::string(View) + "/Body/Navigation/PreviousButton"));
    runtime.Advance(0.5);
    ASSERT_TRUE(Tap(std::string(View) + "/Body/Navigation/PreviousButton"));
    runtime.Advance(0.5);
    // Third step back, from page 4 by way of 3 and 2 to 1. The Next tap below then lands on ticket
    // 2, the one with the scanned label, while ticket 1 has none.
    ASSERT_TRUE(Tap(std::string(View) + "/Body/Navigation/PreviousButton"));
    runtime.Advance(0.5);
    EXPECT_EQ(Counter(), "1/4");
    EXPECT_FALSE(Part(1, "ScannedLabel"));
    ASSERT_TRUE(Tap(std::string(View) + "/Body/Navigation/NextButton"));
    runtime.Advance(0.5);
    EXPECT_TRUE(Part(2, "ScannedLabel"));
}

TEST_F(ScanView, BackClosesTheViewAndRefreshesTheTickets) {
    Open();
    int refreshes = 0;
    // Subscribed after Open, so updates made while the screen was opening are not in the count;
    // the 1 expected below covers opening and closing the view together.
    MyTickets::Instance()->OnUpdateAccountTicketsEvent.Subscribe(
        [&](std::shared_ptr<AccountTicketsResponseEntity>) { ++refreshes; });
    ASSERT_TRUE(TapRow(TodayList, 1));
    runtime.Step(Frame);
    PressBack();
    EXPECT_FALSE(Shown(View));
    EXPECT_EQ(Pages().PageCount(), 0);
    EXPECT_TRUE(Script().ShownTickets().empty());
    EXPECT_EQ(refreshes, 1);
    // My Tickets is still open, and back from it again leaves.
    EXPECT_TRUE(runtime.Scenes().IsLoaded("MyTickets"));
}

TEST_F(ScanView, WithoutAnyBarcodedTicketThereIsNoPageAndTheViewDoesNotOpen) {
    Open();
    auto unissued = Ticket(20, "");
    Script().ActivateDeactivateMe(1);
    // Neither entry can become a page, one for its empty barcode and the other for being null, so
    // the view stays closed even though the asked id 20 is in the list.
    Script().SetScannableTicketsInfo({unissued, nullptr}, 20);
    EXPECT_FALSE(Shown(View));
    EXPECT_EQ(Pages().PageCount(), 0);
    EXPECT_EQ(Counter(), "");
    // An unknown id opens on the first page.
    Script().ActivateDeactivateMe(1);
    // Three tickets go in and the one without a barcode is dropped, which leaves two pages; 99
    // matches neither, hence "1/2".
    Script().SetScannableTicketsInfo({unissued, Ticket(21, "QVT21"), Ticket(22, "QVT22")}, 99);
    EXPECT_EQ(Counter(), "1/2");
}

TEST_F(ScanView, ATicketWithoutADateShowsNoneOfTheDateTexts) {
    Open();
    auto undated = Ticket(30, "QVT30");
    // This ticket is given tomorrow's date as well, yet the reservation flag set below must keep
    // even the Expiration text hidden.
    auto reserved = Ticket(31, "QVT31", Today().AddDays(1));
    reserved->HasReservationId = true; // but no start time: no date at all
    Script().ActivateDeactivateMe(1);
    Script().SetScannableTicketsInfo({undated, reserved}, 30);
    for (int id : {30, 31}) {
        EXPECT_FALSE(Part(id, "Date")) << id;
        EXPECT_FALSE(Part(id, "Time")) << id;
        EXPECT_FALSE(Part(id, "Expiration")) << id;
    }
}

TEST_F(ScanView, ALateBarcodeIsDrawnOnThePageThatAskedForIt) {
    Open();
    fakes.Barcodes.Answer = nullptr; // held until answered
    ASSERT_TRUE(TapRow(TodayList, 1));
    runtime.Step(Frame);
    Script()._nextButton->Press();
    runtime.Advance(0.5);
    // Both requests are now waiting while page 2 is current, so the answer for ticket 1 comes
    // after its page was left.
    EXPECT_EQ(Encoded(), (std::vector<std::string>{"QVT1", "QVT2"}));
    // The answer has to be in place before the waiting requests are released, because it was null
    // while they were being held.
    fakes.Barcodes.Answer = RecordingBarcodeEncoder::StandIn;
    fakes.Barcodes.AnswerWaiting();
    // Each sprite must reach its own page, whichever page is current when the answer arrives.
    EXPECT_NE(Barcode(1).GetSprite(), nullptr);
    EXPECT_NE(Barcode(2).GetSprite(), nullptr);
}

} // namespace
