// The My Tickets screen in the app's main scene: the sections from the stored tickets, the rows and
// their buttons, pull-to-refresh with a stepped clock, the swipe, the switch, opening and leaving.
#include "core/ApplicationManagerScript.h"
#include "core/ColorTypes.h"
#include "entities/account/AccountEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingScrollList.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Text.h"
#include "platform/ui/widgets/PullToRefresh.h"
#include "tests/tickets/TicketScreenWorld.h"
#include "tickets/mytickets/AccountTicketPreFabScript.h"
#include "tickets/mytickets/AccountTicketsContainerScript.h"
#include "tickets/mytickets/MyTickets.h"
#include "tickets/mytickets/TicketsAvailableSectionScript.h"
#include "tickets/mytickets/TicketsTodaySectionScript.h"
#include "tickets/reservations/ReserveTicketContainerScript.h"
#include "tickets/sharing/ShareTicketSelectDestinationScript.h"

using namespace Zorva;
using namespace Zorva::Testing;

namespace {

// These paths serve both as scene paths for Object and Shown and as keys for RowIds, Row, Refresh
// and DragList, so a renamed list object in the scene has to be renamed here as well.
constexpr const char* TodayList = "MyTicketsCanvas/Sections/TodaySection/TodayList";
constexpr const char* AvailableList = "MyTicketsCanvas/Sections/AvailableSection/AvailableList";

// The helpers look objects up by scene path on each call and dereference what they find without a
// check, so Open must have loaded the screen before one of them is used.
struct MyTicketsScreen : TicketScreenWorld {
    Switch& Toggle() {
        return *Object("MyTicketsCanvas/SwitchBand/TodayAvailableSwitch/Toggle").GetComponent<Switch>();
    }
    TicketsSectionScript& Section(const char* name) {
        return *Object(std::string("MyTicketsCanvas/Sections/") + name).GetComponent<TicketsSectionScript>();
    }
    // The row is found by ticket id, not by its place in the list, so tests that press buttons do
    // not depend on the sort order.
    Button& ButtonOf(const std::string& list, int ticketId, const std::string& name) {
        return *Row(list, ticketId).Find("Card/" + name)->GetComponent<Button>();
    }
    std::string TextOf(GameObject& row, const std::string& part) {
        return row.Find("Card/" + part)->GetComponent<Text>()->GetText();
    }
    // Counts the update events since CountRefreshes subscribed, whatever tickets they carry. Call
    // that after Open, since it needs the live MyTickets instance; updates raised before it are
    // not counted. A test may set the count back to zero between steps.
    int refreshes = 0;
    void CountRefreshes() {
        MyTickets::Instance()->OnUpdateAccountTicketsEvent.Subscribe(
            [this](std::shared_ptr<AccountTicketsResponseEntity>) { ++refreshes; });
    }
};

// Opens offline from the stored tickets and checks the resting state that the other tests start
// from: switch off, Today in view, Available parked, indicator down.
TEST_F(MyTicketsScreen, OpensOnTodayWithBothSectionsSortedFromTheStoredTickets) {
    LogCapture log;
    Open();
    EXPECT_TRUE(log.Contains("MyTickets InitView"));
    // Comparing whole vectors checks the order and also that no row is missing, extra or doubled.
    // The Available order below is deliberately not the order of the ids.
    EXPECT_EQ(RowIds(TodayList), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(RowIds(AvailableList), (std::vector<int>{6, 8, 10, 9, 4}));
    EXPECT_FALSE(Toggle().IsOn());
    TicketsSectionScript& today = Section("TodaySection");
    TicketsSectionScript& available = Section("AvailableSection");
    EXPECT_TRUE(today.AmIActive);
    EXPECT_FALSE(available.AmIActive);
    EXPECT_EQ(today.Transform().AnchoredPosition().x, today.OnScreenPosition().x);
    // Off screen by six times the place of the sections' middle, on the other side.
    EXPECT_EQ(available.Transform().AnchoredPosition().x, available.OnScreenPosition().x - 6 * 540);
    // Today parks 6 * 540 = 3240 units to the right and Available 3240 to the left. Turning the
    // switch on therefore moves both sections rightwards, the same way as the swipe that does it.
    EXPECT_EQ(today.OffScreenPosition().x, today.OnScreenPosition().x + 6 * 540);
    EXPECT_EQ(Object("MyTicketsCanvas").GetComponent<Canvas>()->GetSortingOrder(), 50);
    EXPECT_FALSE(Shown("TicketsLoadingPanel"));
    EXPECT_EQ(MainViewManagerScript::CurrentActiveSceneName, runtime.Scenes().GetActiveScene()->Name());
    // Calling back() on an empty container is undefined, so the test has to stop here if the
    // screen registered no back action.
    ASSERT_FALSE(manager->BackButtonActions().Entries().empty());
    EXPECT_EQ(manager->BackButtonActions().Entries().back().LayerType, NavigationLayerTypeEnum::Sub1);
}

TEST_F(MyTicketsScreen, RowsShowTitleDateQuantityAndTheScannedState) {
    auto tickets = MembersTickets();
    // Index 2 is ticket 5, whose row must then show this title. It is set before Open because the
    // rows are built from the stored tickets while opening.
    tickets->TicketsAvailable[2]->CMSData = std::make_shared<CmsDataEntity>();
    tickets->TicketsAvailable[2]->CMSData->ShowTitle = "Guest Pass";
    Open(tickets);
    GameObject& reserved = Row(TodayList, 3);
    EXPECT_EQ(TextOf(reserved, "Title"), "Ticket 3");
    // A reserved ticket shows its date and time; ticket 5 below shows only the last valid day.
    EXPECT_EQ(TextOf(reserved, "Date"), "Reserved for 6/2/2025 at 2:00 PM");
    EXPECT_EQ(TextOf(Row(TodayList, 5), "Title"), "Guest Pass");
    EXPECT_EQ(TextOf(Row(TodayList, 5), "Date"), "Valid until 7/2/2025");
    // A scanned ticket: the label, no share button, the scanned background.
    for (int id : {1, 2}) {
        // Ticket 2 is the scanned one and ticket 1 is not, so each check runs once for either
        // state and a row stuck in one state fails.
        GameObject& row = Row(TodayList, id);
        EXPECT_EQ(row.Find("Card/ScannedLabel")->ActiveSelf(), id == 2);
        EXPECT_EQ(row.Find("Card/ShareButton")->ActiveSelf(), id != 2);
        EXPECT_EQ(
            row.Find("Card")->GetComponent<Image>()->GetColor(),
            ColorOf(id == 2 ? ColorTypes::TicketScannedBackground : ColorTypes::TicketNotScannedBackground));
    }
    // The Available rows can be read here although their section is parked off screen: they are
    // filled on opening, not when the switch is turned.
    GameObject& entitlement = Row(AvailableList, 6);
    EXPECT_EQ(TextOf(entitlement, "Qty"), "Quantity: 2");
    EXPECT_TRUE(entitlement.Find("Card/GetTicketButton")->ActiveSelf());
    // No date at all: the line is hidden.
    EXPECT_FALSE(Row(AvailableList, 10).Find("Card/Date")->ActiveSelf());
    // Reserved for a later day: no get-ticket button.
    EXPECT_FALSE(Row(AvailableList, 4).Find("Card/GetTicketButton")->ActiveSelf());
}

TEST_F(MyTicketsScreen, ServiceButtonsFollowTheNetworkAndAnEntryWithoutBenefitsOffersNone) {
    Open();
    // Opened offline: disabled from the start.
    EXPECT_FALSE(ButtonOf(TodayList, 1, "ShareButton").IsInteractable());
    EXPECT_FALSE(ButtonOf(AvailableList, 6, "GetTicketButton").IsInteractable());
    EXPECT_FALSE(ButtonOf(AvailableList, 6, "ShareButton").IsInteractable());
    // The rows already exist at this point, so the buttons have to react to the network change
    // itself, without a refresh or a reopened screen.
    SetOnline(true);
    EXPECT_TRUE(ButtonOf(TodayList, 1, "ShareButton").IsInteractable());
    EXPECT_TRUE(ButtonOf(AvailableList, 6, "GetTicketButton").IsInteractable());
    EXPECT_TRUE(ButtonOf(AvailableList, 6, "ShareButton").IsInteractable());
    // Ticket 4 has no get-ticket button because it is reserved for a later day, yet it can still
    // be shared.
    EXPECT_TRUE(ButtonOf(AvailableList, 4, "ShareButton").IsInteractable());
    // Nothing to issue it with: neither got nor shared, online or not.
    EXPECT_FALSE(ButtonOf(AvailableList, 8, "GetTicketButton").IsInteractable());
    EXPECT_FALSE(ButtonOf(AvailableList, 8, "ShareButton").IsInteractable());
    // Going offline again must disable what going online enabled, so the buttons follow the
    // network both ways.
    SetOnline(false);
    EXPECT_FALSE(ButtonOf(TodayList, 1, "ShareButton").IsInteractable());
    EXPECT_FALSE(ButtonOf(AvailableList, 6, "GetTicketButton").IsInteractable());
}

TEST_F(MyTicketsScreen, PullingFurtherThanTheTipRefreshesAndShowsTheRefreshedTipForSevenTenths) {
    Open();
    CountRefreshes();
    PullToRefresh& pull = Refresh(TodayList);
    // Less than the tip height, then let go: nothing.
    DragList(TodayList, {0, -120});
    runtime.Advance(1);
    EXPECT_EQ(pull.Status(), LoadingTipStatus::None);
    EXPECT_EQ(refreshes, 0);

    // Press, move and release are separate here, unlike DragList, so that the status can be read
    // while the finger is still down.
    Press(Object(TodayList).Transform().WorldRect().Center());
    MoveBy({0, -500}, 20);
    // Past the tip height the pull is only armed; the refresh starts on release.
    EXPECT_EQ(pull.Status(), LoadingTipStatus::WaitRelease);
    Release();
    // Offline, the stored tickets arrive at once.
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(pull.Status(), LoadingTipStatus::Loaded);
    // The two steps straddle the 0.7 seconds: at 0.6 the tip still shows, at 0.6 + 0.15 = 0.75 it
    // is gone.
    runtime.Advance(0.6);
    EXPECT_EQ(pull.Status(), LoadingTipStatus::Loaded);
    runtime.Advance(0.15);
    EXPECT_EQ(pull.Status(), LoadingTipStatus::None);
    // The refresh delivers the same tickets again, and the rows must be replaced, not appended.
    EXPECT_EQ(RowIds(TodayList), (std::vector<int>{1, 2, 3, 5}));
}

TEST_F(MyTicketsScreen, SwipesFlipTheSwitchRightFromTodayWithoutRefreshLeftFromAvailableWithIt) {
    Open();
    CountRefreshes();
    // 100 units is not yet a swipe.
    DragList(TodayList, {100, 0});
    runtime.Advance(0.5);
    EXPECT_FALSE(Toggle().IsOn());
    EXPECT_EQ(refreshes, 0);

    // Pulled far enough to refresh, but the swipe ends the drag: the flip's own refresh only.
    Press(Object(TodayList).Transform().WorldRect().Center());
    // One unit more than the drag above, which did not flip: the sideways distance has to exceed
    // 100.
    MoveBy({101, -500}, 20);
    Release();
    EXPECT_TRUE(Toggle().IsOn());
    // Ruling out both WaitLoad and Loaded shows that the pull started no load of its own, although
    // 500 units down would be enough for one.
    EXPECT_NE(Refresh(TodayList).Status(), LoadingTipStatus::WaitLoad);
    EXPECT_NE(Refresh(TodayList).Status(), LoadingTipStatus::Loaded);
    EXPECT_EQ(refreshes, 1);
    // Half a second outlasts the quarter-second slide, so the positions below can be compared
    // exactly and the Available list is in place for the next drag.
    runtime.Advance(0.5);
    TicketsSectionScript& available = Section("AvailableSection");
    EXPECT_TRUE(available.AmIActive);
    EXPECT_EQ(available.Transform().AnchoredPosition().x, available.OnScreenPosition().x);
    EXPECT_EQ(Section("TodaySection").Transform().AnchoredPosition().x,
              Section("TodaySection").OffScreenPosition().x);

    // Back to the left, pulled down: the flip, and the pull's refresh after it.
    refreshes = 0;
    Press(Object(AvailableList).Transform().WorldRect().Center());
    MoveBy({-150, -500}, 20);
    Release();
    EXPECT_FALSE(Toggle().IsOn());
    EXPECT_EQ(Refresh(AvailableList).Status(), LoadingTipStatus::Loaded);
    // One refresh comes from the flip and one from the pull. In this direction the swipe does not
    // cancel the pull, unlike the swipe from Today above, where the count was 1.
    EXPECT_EQ(refreshes, 2);
}

TEST_F(MyTicketsScreen, TheSwitchSlidesTheSectionsAndColoursItsLabels) {
    Open();
    Text& today = *Object("MyTicketsCanvas/SwitchBand/TodayAvailableSwitch/OffLabel").GetComponent<Text>();
    Text& available = *Object("MyTicketsCanvas/SwitchBand/TodayAvailableSwitch/OnLabel").GetComponent<Text>();
    EXPECT_EQ(today.GetColor(), ColorOf(ColorTypes::TodayAvailableSwitchActive));
    EXPECT_EQ(available.GetColor(), ColorOf(ColorTypes::TodayAvailableSwitchInActive));
    // Flips through the container, without a drag, so that only the slide and the colours are
    // under test.
    AccountTicketsContainerScript::Instance()->ToggleTodayAvailableSwitch();
    runtime.Advance(0.1);
    // Half-way through the quarter-second slide.
    float x = Section("AvailableSection").Transform().AnchoredPosition().x;
    // Strict bounds on both sides prove that the section is moving, without fixing how the slide
    // is eased.
    EXPECT_LT(x, Section("AvailableSection").OnScreenPosition().x);
    EXPECT_GT(x, Section("AvailableSection").OffScreenPosition().x);
    // 0.1 + 0.2 = 0.3 seconds is past the end of the slide, so the position must now match
    // exactly.
    runtime.Advance(0.2);
    EXPECT_EQ(Section("AvailableSection").Transform().AnchoredPosition().x,
              Section("AvailableSection").OnScreenPosition().x);
    EXPECT_EQ(today.GetColor(), ColorOf(ColorTypes::TodayAvailableSwitchInActive));
    EXPECT_EQ(available.GetColor(), ColorOf(ColorTypes::TodayAvailableSwitchActive));
}

TEST_F(MyTicketsScreen, NoTicketForTodayHidesTheTodayListAndSaysSo) {
    auto tickets = MembersTickets();
    tickets->TicketsInUse.clear();
    // The braces copy the entry before the assignment replaces the list, so it survives its own
    // container being overwritten.
    tickets->TicketsAvailable = {tickets->TicketsAvailable[3]};
    Open(tickets);
    EXPECT_FALSE(Shown(TodayList));
    EXPECT_TRUE(Shown("MyTicketsCanvas/Sections/TodaySection/EmptyMessage"));
    // Against the full set, 8 and 4 are gone and the rest keep their order. An empty Today section
    // does not affect the Available list.
    EXPECT_EQ(RowIds(AvailableList), (std::vector<int>{6, 10, 9}));
}

TEST_F(MyTicketsScreen, NothingStoredOfflineLeavesTheListsAsTheyWere) {
    // Created before Open, because the message it has to catch is logged while the screen opens.
    LogCapture log;
    Open(nullptr);
    EXPECT_FALSE(Shown(TodayList));
    // The empty message means that tickets arrived and none was for today. Here nothing arrived,
    // so neither the list nor the message may show.
    EXPECT_FALSE(Shown("MyTicketsCanvas/Sections/TodaySection/EmptyMessage"));
    EXPECT_FALSE(Shown("TicketsLoadingPanel"));
    EXPECT_TRUE(log.Contains("MyTickets: no tickets arrived; the stored tickets stay"));
}

// What the rows hand the reservation container and the share screen.
TEST_F(MyTicketsScreen, RowActionsOpenTheReservationAndShareScreensWithWhatTheyNeed) {
    Open();
    // The share and get-ticket buttons are disabled offline, so the network has to be up before
    // they are pressed.
    SetOnline(true);
    std::vector<ReservationRequest> reservations;
    std::vector<std::vector<AccountTicketItemEntityPtr>> shares;
    // The scene's own overlays: the reservation container, then the share screen.
    ButtonOf(AvailableList, 9, "ShareButton").Press();
    ASSERT_TRUE(ReserveTicketContainerScript::Instance());
    EXPECT_TRUE(ReserveTicketContainerScript::Instance()->IsOpen());
    ReserveTicketContainerScript::Instance()->Close();
    ButtonOf(TodayList, 1, "ShareButton").Press();
    ASSERT_TRUE(ShareTicketSelectDestinationScript::Instance());
    EXPECT_TRUE(ShareTicketSelectDestinationScript::Instance()->IsOpen());
    ASSERT_EQ(ShareTicketSelectDestinationScript::Instance()->Entries().size(), 1u);
    EXPECT_EQ(ShareTicketSelectDestinationScript::Instance()->Entries()[0]->TicketId, 1);
    ShareTicketSelectDestinationScript::Instance()->Close();
    // From here on the two hooks replace the real overlays, so the test can inspect what a row
    // hands over. They capture local vectors by reference and may only fire while this test body
    // runs.
    MyTickets& screen = *MyTickets::Instance();
    screen.OpenReservation = [&](const ReservationRequest& r) { reservations.push_back(r); };
    screen.OpenShareScreen = [&](std::vector<AccountTicketItemEntityPtr> t) {
        shares.push_back(std::move(t));
    };

    ButtonOf(AvailableList, 9, "ShareButton").Press();
    ButtonOf(AvailableList, 9, "GetTicketButton").Press();
    ASSERT_EQ(reservations.size(), 2u);
    // Ticket 9 needs a reservation first, so both of its buttons go to the reservation container;
    // the mode records whether sharing or issuing follows.
    EXPECT_EQ(reservations[0].Mode, ReservationMode::ReserveThenShare);
    EXPECT_EQ(reservations[1].Mode, ReservationMode::ReserveThenIssue);
    for (const ReservationRequest& r : reservations) {
        EXPECT_EQ(r.Ticket->TicketId, 9);
        ASSERT_EQ(r.IssueRequests.size(), 1u);
        EXPECT_EQ(r.IssueRequests[0].BenefitId, 60004);
        // Zero because the reservation has yet to be made.
        EXPECT_EQ(r.IssueRequests[0].ReservationId, 0);
        EXPECT_TRUE(r.SelectDateFirst);
        EXPECT_EQ(r.ReservationTypeIds, std::vector<int>{1});
    }
    EXPECT_FALSE(Shown("TicketsLoadingPanel"));

    // Tickets 5 and 6 need no reservation, so their share buttons go straight to the share screen.
    ButtonOf(TodayList, 5, "ShareButton").Press();
    ButtonOf(AvailableList, 6, "ShareButton").Press();
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].size(), 1u);
    EXPECT_EQ(shares[0][0]->TicketId, 5);
    EXPECT_EQ(shares[1][0]->TicketId, 6);
    // The row for ticket 6 shows a quantity of 2, but one press shares a single ticket.
    EXPECT_EQ(shares[1][0]->Qty, 1);
}

TEST_F(MyTicketsScreen, GettingATicketOfflineRefreshesFromTheStore) {
    Open();
    CountRefreshes();
    auto& getTicket = ButtonOf(AvailableList, 6, "GetTicketButton");
    // Taken before the press, because the refresh may rebuild the rows; the shared pointer keeps
    // the ticket itself alive for the last check.
    AccountTicketItemEntityPtr entitlement =
        Row(AvailableList, 6).GetComponent<AccountTicketPreFabScript>()->MyTicketItem;
    // Enables the button, which is disabled after opening offline. Calling SetOnline(false)
    // afterwards would disable it again, so the flag is set directly below.
    SetOnline(true);
    ApplicationManagerScript::NetworkIsOnline = false; // the button stays enabled; the call finds us offline
    getTicket.Press();
    EXPECT_TRUE(RunUntil([this] { return refreshes == 1; }));
    EXPECT_FALSE(Shown("TicketsLoadingPanel"));
    // The quantity asked for, on the ticket the row showed.
    EXPECT_EQ(entitlement->Qty, 1);
}

// Back closes the reservation container or the share screen first; once one is closed (by back or
// by its cancel button) the next press leaves, none is lost on a closed overlay.
TEST_F(MyTicketsScreen, BackClosesAnOverlayFirstThenLeaves) {
    Open();
    SetOnline(true);
    // Dereferences the overlay's instance, so it may only be called once that overlay has been
    // opened.
    auto isOpen = [](bool reservation) {
        return reservation ? ReserveTicketContainerScript::Instance()->IsOpen()
                           : ShareTicketSelectDestinationScript::Instance()->IsOpen();
    };
    // Each overlay is opened twice, closed first by back and then by its cancel button.
    for (bool reservation : {true, false}) {
        SCOPED_TRACE(reservation ? "reservation" : "share");
        auto open = [&] {
            if (reservation)
                ButtonOf(AvailableList, 9, "ShareButton").Press();
            else
                ButtonOf(TodayList, 1, "ShareButton").Press();
            // A failed ASSERT in a lambda leaves only the lambda, so the test itself carries on
            // after it.
            ASSERT_TRUE(isOpen(reservation));
        };
        open();
        PressBack();
        EXPECT_FALSE(isOpen(reservation));
        // The back press must be used up by the overlay: the screen underneath stays loaded.
        EXPECT_TRUE(runtime.Scenes().IsLoaded("MyTickets"));
        open();
        if (reservation)
            ReserveTicketContainerScript::Instance()->Cancel->Press();
        else
            ShareTicketSelectDestinationScript::Instance()->Cancel->Press();
        EXPECT_FALSE(isOpen(reservation));
    }
    // Four overlays have been opened and closed by now. A back action left behind by one of them
    // would swallow this single press, and the scene would stay loaded.
    PressBack();
    EXPECT_TRUE(RunUntil([this] { return !runtime.Scenes().IsLoaded("MyTickets"); }));
}

TEST_F(MyTicketsScreen, BackLeavesForTheHomeMenu) {
    Open();
    // Created after Open, so the home menu's message can only come from leaving.
    LogCapture log;
    PressBack();
    ASSERT_TRUE(RunUntil([this] { return !runtime.Scenes().IsLoaded("MyTickets"); }));
    EXPECT_TRUE(log.Contains("LoggedInHomeMenu InitView"));
    EXPECT_TRUE(runtime.Scenes().IsLoaded("LoggedInHomeMenu"));
    // The instance must be cleared with its scene, or later callers would reach a destroyed
    // screen.
    EXPECT_EQ(MyTickets::Instance(), nullptr);
}

} // namespace

namespace {

TEST_F(MyTicketsScreen, TheLoadingIndicatorFallsWhenATicketCallCompletes) {
    Open();
    MyTickets& screen = *MyTickets::Instance();
    struct Case {
        const char* Tag;
        bool Complete;
        bool Hides;
    };
    // The cases show the rule: the tag is matched without regard to case, the call must be
    // complete, and a finished call with an unrelated tag leaves the indicator up.
    const Case cases[] = {{"UpdateAccountTickets", true, true},
                          {"issueaccounttickets", true, true},
                          {"SHAREACCOUNTTICKETS", true, true},
                          {"IssueAccountTickets", false, false},
                          {"CheckIfTicketHasBeenScanned", true, false}};
    for (const Case& c : cases) {
        // Raised anew for each case, since the case before may have hidden it.
        screen.ShowLoadingIndicator();
        LoadEventPayload progress{c.Tag, 1, c.Complete, 0};
        // The event is raised directly, so no ticket call is made and only the screen's reaction
        // to the payload is tested.
        controller->OnMainViewLoadEvent.Raise(progress);
        EXPECT_EQ(Shown("TicketsLoadingPanel"), !c.Hides) << c.Tag << " " << c.Complete;
    }
}

TEST_F(MyTicketsScreen, AGetTicketThatMakesNoCallLeavesNoIndicatorUp) {
    Open();
    CountRefreshes();
    SetOnline(true);
    // Online with an account the service cannot name: no call, no answer.
    auto account = std::make_shared<AccountEntity>();
    account->Username = "maya.okafor@mail.example";
    manager->SetPreference("Account", account);
    ButtonOf(AvailableList, 6, "GetTicketButton").Press();
    // An absence cannot be waited for with RunUntil, so time passes here to let a late answer or
    // indicator turn up.
    runtime.Advance(0.5);
    EXPECT_FALSE(Shown("TicketsLoadingPanel"));
    EXPECT_EQ(refreshes, 0);
}

TEST_F(MyTicketsScreen, ALanguageChangeRefreshesTheSectionInView) {
    Open();
    CountRefreshes();
    texts.SetLanguage("Spanish");
    runtime.Step(Frame);
    // Heard by both sections; only the one in view asks.
    EXPECT_EQ(refreshes, 1);
    // The Available section is out of view and asks for no refresh, yet its rows must show the new
    // language too.
    EXPECT_EQ(TextOf(Row(AvailableList, 6), "Qty"), "Cantidad: 2");
}

} // namespace
