// The reservation container, the share screen and the history panel in the real app against the
// local service on loopback, driven by taps. A small stand-in for the my-tickets screen forwards
// their calls to the main view controller, as that screen does.
#include "core/ApplicationManagerScript.h"
#include "core/ColorTypes.h"
#include "core/NetworkManagerScript.h"
#include "entities/account/AccountEntity.h"
#include "entities/tickets/AccountIssueTicketResponseEntity.h"
#include "entities/tickets/AccountTicketsResponseEntity.h"
#include "entities/tickets/AvailableReservationsResponseEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/desktop/contacts/VcardAddressBook.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/json/Json.h"
#include "platform/time/IWallClock.h"
#include "platform/time/ShiftedWallClock.h"
#include "platform/time/SystemWallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RecyclingScrollList.h"
#include "platform/ui/StringListView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/DatePicker.h"
#include "platform/ui/widgets/PullToRefresh.h"
#include "tests/account/SignInWorld.h"
#include "tests/service/SignInDriver.h"
#include "tickets/history/PurchaseHistoryPreFabScript.h"
#include "tickets/history/TicketHistoryListHolderScript.h"
#include "tickets/history/TicketHistoryViewScript.h"
#include "tickets/reservations/ReservationSelectorOptionsHolderScript.h"
#include "tickets/reservations/ReserveTicketContainerScript.h"
#include "tickets/reservations/SelectableReservationItemPreFabScript.h"
#include "tickets/sharing/SelectFromContactsContainerScript.h"
#include "tickets/sharing/SelectedContactPossibleDestinationSelectorContainerScript.h"
#include "tickets/sharing/ShareTicketSelectDestinationScript.h"
#include "tickets/sharing/SharedTicketDetailsScript.h"

#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <nlohmann/json.hpp>

using namespace Zorva;
using Zorva::Testing::SignInDriver;
using Zorva::Testing::SignInTest;

namespace {

using Json = nlohmann::ordered_json;

// The service account the tests sign in with; the ticket, benefit and slot ids used below are what
// the service holds for it.
constexpr const char* Maya = "maya.okafor@mail.example";

// Starts the service and the app, puts a signed-in account in the app's store and builds the three
// screens on a canvas of its own. Tests tap and type through world, then look at the screens, the
// request bodies the service received and its outbox.
struct TicketFlows : SignInTest {
    std::shared_ptr<AccountEntity> maya;
    std::filesystem::path contactsDir;
    std::unique_ptr<VcardAddressBook> addressBook;
    // The device clock is process-wide, so the one in place before the test is kept and put back
    // in TearDown.
    std::shared_ptr<IWallClock> previousClock;
    // What the stand-in for the my-tickets screen was asked.
    int issuesWithLoading = 0, refreshesWithEvent = 0, backToMain = 0;
    // The tickets from the latest refresh that asked for an event. Refreshes without the event
    // answer their caller and leave this as it was.
    std::shared_ptr<AccountTicketsResponseEntity> broadcast;
    // These three belong to the canvas and go with the world; the fixture just refers to them.
    ReserveTicketContainerScript* reserve = nullptr;
    ShareTicketSelectDestinationScript* share = nullptr;
    TicketHistoryViewScript* history = nullptr;

    void SetUp() override {
        // The clock is shifted before the app boots, so whatever reads the time at start already
        // sees 2 June. It runs on from 10:00 rather than standing still.
        previousClock = IWallClock::Device();
        // The app's day is the service's: 2 June 2025, from 10:00.
        IWallClock::SetDevice(ShiftedWallClock::StartingAt(DateTime(2025, 6, 2, 10, 0, 0),
                                                           std::make_shared<SystemWallClock>()));
        StartService();
        // The service keeps its own day. If the two days differed, the slots on offer would not
        // match the date the picker opens on.
        service->SetToday("2025-06-02");
        SignInDriver driver(*service);
        // Signs in straight against the service and stores the account it returned, so that these
        // tests need not go through the sign-in screens again.
        const Json signedIn = driver.SignIn(Maya);
        ASSERT_TRUE(FromJson(signedIn["Accounts"][0].dump(), maya)) << signedIn.dump();
        Boot();
        ASSERT_TRUE(WaitForSignInScreen());
        ApplicationManagerScript::Instance()->SetPreference("Account", maya);
        // The receipt address has to point at this run's service, whose base address is known only
        // once it has started.
        ApplicationManagerScript::Instance()->SetPreference("SharedTicketReceiptUrl",
                                                            service->BaseUrl() + "/site/ticket-receipt");

        contactsDir = dataDir / "contacts";
        std::filesystem::create_directories(contactsDir);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the address book reads the folder. The two cards differ in version and in how the number
        // is written, and Tomas has a full name but no separate name parts.
        std::ofstream(contactsDir / "friends.vcf")
            << "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Navarro;Ines;;;\r\nFN:Ines Navarro\r\n"
               "TEL;TYPE=CELL:+1 303 555 0100\r\nEMAIL:ines.navarro@mail.example\r\nEND:VCARD\r\n"
               "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Tomas "
               "Berg\r\nTEL;VALUE=uri:tel:+1-212-555-0123\r\nEND:VCARD\r\n";
        addressBook = std::make_unique<VcardAddressBook>(contactsDir);
        world->runtime.Services().Register<IAddressBook>(*addressBook);
        // The address book is polled once per frame, so its answers reach the app while frames
        // run; hence the tests wait for the contact list after tapping its button.
        world->runtime.AddFrameHook(FramePhase::Input, [this] { addressBook->Poll(); });

        Scene* scene = world->runtime.Scenes().GetActiveScene();
        ASSERT_TRUE(scene);
        GameObject& canvas = Ui::MakeCanvas(*scene, "TicketFlowsCanvas", 90).Owner();
        reserve = &ReserveTicketContainerScript::Make(canvas);
        share = &ShareTicketSelectDestinationScript::Make(canvas);
        history = &TicketHistoryViewScript::Make(canvas, TabsEnum::MyCard);
        // Gives the new screens their first frames before a test looks for something to tap.
        world->Frames(2);
    }

    // The world goes first: its runtime refers to addressBook and its frame hook to this fixture,
    // so neither may run once those are gone. The clock is put back after the app that used it has
    // ended.
    void TearDown() override {
        world.reset();
        IWallClock::SetDevice(previousClock);
    }

    static MainViewManagerScript& Controller() { return *MainViewManagerScript::Instance(); }

    // The my-tickets screen's side of the two overlays.
    ReservationCallbacks ReservationSide() {
        // Gives the reservation container what it needs from its owner: the slot search, issuing,
        // and the step from reserving to sharing. The count goes up before the call is made, so a
        // test can check it in the same frame as the tap.
        ReservationCallbacks callbacks;
        callbacks.GatherAvailableReservations = [](const std::vector<int>& types, const DateTime& start,
                                                   const DateTime& end, ReservationCallbacks::Answer answer) {
            return Controller().GatherAvailableReservations(types, start, end, std::move(answer));
        };
        callbacks.IssueTicket = [this](const AccountTicketItemEntityPtr&,
                                       const std::vector<AccountIssueTicketRequestEntity>& requests, bool,
                                       bool, const std::vector<int>&) {
            ++issuesWithLoading;
            // The new tickets appear in the lists only after the service has issued them, so the
            // refresh waits for that answer.
            Controller().IssueTicket(requests, [this](auto) { RefreshWithEvent(); });
        };
        callbacks.SelectWhoToShareTicket = [this](const AccountTicketItemEntityPtr& ticket) {
            share->SetShareTicketSelectionInfo({ticket}, SharingSide());
        };
        return callbacks;
    }
    // Provides the share screen's callbacks. A refresh is asked for in two ways: with the event,
    // its result goes to broadcast and is counted; without it, the result goes back to the asker,
    // for example to find a ticket that has just been issued.
    ShareCallbacks SharingSide() {
        ShareCallbacks callbacks;
        callbacks.UpdateAccountTicketsRequested = [this](bool withEvent,
                                                         ShareCallbacks::TicketsAnswer answer) {
            return Controller().UpdateAccountTickets([this, withEvent, answer](auto tickets) {
                if (withEvent) {
                    ++refreshesWithEvent;
                    broadcast = tickets;
                } else if (answer) {
                    answer(tickets);
                }
            });
        };
        callbacks.ShareTickets = [](const std::vector<int>& ids,
                                    const SharedTicketDestinationEntity& destination,
                                    ShareCallbacks::ShareAnswer answer) {
            return Controller().ShareAccountTickets(ids, destination, std::move(answer));
        };
        callbacks.GoBackToMainView = [this] { ++backToMain; };
        return callbacks;
    }
    void RefreshWithEvent() {
        Controller().UpdateAccountTickets([this](auto tickets) {
            ++refreshesWithEvent;
            broadcast = tickets;
        });
    }

    // Turns the asynchronous refresh into a plain call by running frames until the answer is in.
    // The callback writes to locals by reference, so the function has to wait for it. A null
    // result means that the answer carried no tickets or never came.
    std::shared_ptr<AccountTicketsResponseEntity> Tickets() {
        std::shared_ptr<AccountTicketsResponseEntity> tickets;
        bool done = false;
        Controller().UpdateAccountTickets([&](auto answer) {
            tickets = answer;
            done = true;
        });
        EXPECT_TRUE(RunUntil([&] { return done; }));
        return tickets;
    }
    // Asks the service afresh each time and searches the five lists in turn, because a ticket
    // changes lists once it is sent, used or issued. Returns null for an id found in none of them.
    AccountTicketItemEntityPtr Ticket(int id) {
        auto tickets = Tickets();
        if (!tickets)
            return nullptr;
        for (const auto* list : {&tickets->TicketsAvailable, &tickets->TicketsReservable,
                                 &tickets->TicketsInUse, &tickets->TicketsUsedSent, &tickets->TicketHistory})
            for (const auto& t : *list)
                if (t && t->TicketId == id)
                    return t;
        return nullptr;
    }
    std::vector<int> Ids(const std::vector<AccountTicketItemEntityPtr>& list) {
        std::vector<int> ids;
        for (const auto& t : list)
            ids.push_back(t->TicketId);
        return ids;
    }

    // The slots the service offers on a day, by id, with their places left.
    std::map<int, int> PlacesLeft(const DateTime& day) {
        std::map<int, int> places;
        bool done = false;
        // The same day as start and end searches one day. A null answer leaves the map empty, and
        // looking up an absent id there reads as 0.
        Controller().GatherAvailableReservations({1}, day, day, [&](auto answer) {
            if (answer)
                for (const auto& slot : answer->AvailableReservations)
                    places[slot.ReservationId] = slot.Available;
            done = true;
        });
        EXPECT_TRUE(RunUntil([&] { return done; }));
        return places;
    }

    // Opens the container as the tickets screen would, with one request per benefit of the entry.
    // Their number is the upper bound for the quantity: two for ticket 70009. With share set,
    // picking a slot leads on to the share screen instead of issuing at once.
    void OpenReservation(int ticketId, bool share) {
        AccountTicketItemEntityPtr ticket = Ticket(ticketId);
        ASSERT_TRUE(ticket);
        std::vector<AccountIssueTicketRequestEntity> requests;
        for (int benefit : ticket->BenefitIds) {
            AccountIssueTicketRequestEntity request;
            request.BenefitId = benefit;
            requests.push_back(request);
        }
        std::vector<int> types;
        // The type is optional; without one the list stays empty.
        if (ticket->ReservationTypeId)
            types.push_back(*ticket->ReservationTypeId);
        reserve->ActivateReserveTicketContainer(ticket, requests, ticket->SelectDate, types, share,
                                                ReservationSide());
        world->Frames(2);
    }

    // The row of slot list item i, scrolled into view.
    SelectableReservationItemPreFabScript* SlotRow(int i) {
        // The list builds rows only for what is in view and reuses them, so the item has to be
        // scrolled in and given frames first. A returned row should not be kept across later
        // scrolling.
        RecyclingScrollList& list = reserve->Options->List();
        list.ScrollToItem(i);
        world->Frames(2);
        ScrollListRow* row = list.ShownRow(i);
        return row ? row->Owner().GetComponent<SelectableReservationItemPreFabScript>() : nullptr;
    }

    ::testing::AssertionResult TapObject(GameObject& object) {
        // Taps at a point where the object really receives input, so something hidden or fully
        // covered fails here with a message instead of passing by a direct call.
        if (!object.ActiveInHierarchy())
            return ::testing::AssertionFailure() << object.Name() << " is not shown";
        Vector2 point;
        if (!world->events.FindTapPoint(object, point))
            return ::testing::AssertionFailure() << object.Name() << " cannot be tapped";
        world->runtime.GetInput().PointerDown(0, point);
        world->runtime.GetInput().PointerUp(0, point);
        world->Frames(2);
        return ::testing::AssertionSuccess();
    }

    // A tap on item i of a string list.
    ::testing::AssertionResult TapItem(StringListView& list, int i) {
        list.List().ScrollToItem(i);
        world->Frames(2);
        ScrollListRow* row = list.List().ShownRow(i);
        if (!row)
            return ::testing::AssertionFailure() << "no row " << i;
        return TapObject(row->Owner());
    }

    void OpenShare(int ticketId) {
        AccountTicketItemEntityPtr ticket = Ticket(ticketId);
        ASSERT_TRUE(ticket);
        // The share screen works with a quantity, which the caller sets; the refreshed ticket is
        // shared once here.
        ticket->Qty = 1;
        share->SetShareTicketSelectionInfo({ticket}, SharingSide());
        world->Frames(2);
    }
    // Clears the field first, so that several texts can be tried on one open screen without being
    // joined together.
    void TypeDestination(const std::string& text) {
        ASSERT_TRUE(Tap("DestinationField"));
        ClearField("DestinationField");
        Type(text);
    }
    // Taps share and waits until the screen has closed and the lists were refreshed.
    void ShareAndWait() {
        // The count is taken before the tap, so a refresh left from an earlier share does not
        // satisfy the wait. Both conditions matter: the screen may close before the refreshed
        // lists arrive.
        int before = refreshesWithEvent;
        ASSERT_TRUE(Tap("ShareButton"));
        ASSERT_TRUE(RunUntil([&] { return !share->IsOpen() && refreshesWithEvent > before; }));
    }

    // The outbox's ticket messages as (kind, destination, tickets).
    std::vector<std::vector<std::string>> TicketMessages() {
        std::vector<std::vector<std::string>> found;
        for (const auto& m : Outbox())
            if (m[1].rfind("Ticket", 0) == 0)
                found.push_back({m[1], m[2], m[3]});
        return found;
    }

    // Tells the service to fail the named operation. The setup is asserted, since a fault that was
    // not accepted would let a failure test run against a working service.
    void Arm(const std::string& operation, const std::string& fault) {
        auto armed = service->Client()->Post(
            "/admin/faults", Json{{"Operation", operation}, {"Fault", fault}}.dump(), "application/json");
        ASSERT_TRUE(armed && armed->status == 200) << (armed ? armed->body : "no answer");
    }
};

TEST_F(TicketFlows, ADateWithoutSlotsShowsTheNoReservationsText) {
    OpenReservation(70009, false);
    ASSERT_TRUE(reserve->IsOpen());
    EXPECT_TRUE(IsShown("DateSelectorPanel")) << "the entry asks for a date first";
    ASSERT_TRUE(RunUntil([&] { return IsShown("SlotSelectorPanel"); })) << "today is searched at once";
    EXPECT_EQ(TextOf("SelectedDate"), "6/02/2025");

    // 4 June has no slots for this type, so the message takes the list's place, while the picked
    // date stays selected.
    ASSERT_TRUE(Tap("Day4"));
    ASSERT_TRUE(RunUntil([&] { return IsShown("NoReservationsMessage"); }));
    EXPECT_EQ(TextOf("NoReservationsMessage"), English("Reserve NoReservations"));
    EXPECT_EQ(reserve->SelectedDate(), DateTime(2025, 6, 4));
    // One picked day is sent as start and end alike, at midnight and without an offset from UTC.
    EXPECT_EQ(
        SentBodies("GatherAvailableReservations").back(),
        R"({"Email":"maya.okafor@mail.example","ReservationTypeIds":[1],"StartDate":"2025-06-04T00:00:00",)"
        R"("EndDate":"2025-06-04T00:00:00"})");
}

// The clock says 10:00, so the slot of that hour has been off sale for 15 minutes. Three remain,
// below the four that folding needs, and each gets a row without a time dropdown. The sold-out
// noon slot is still listed, but with a quantity fixed at 0.
TEST_F(TicketFlows, TodaysSlotsLeaveOutTheOneOffSaleAndBoundTheQuantity) {
    OpenReservation(70009, false);
    ASSERT_TRUE(RunUntil([&] { return reserve->Options->Shown().size() == 3; }));
    // 10:00 went off sale at 9:45: three single rows, not folded.
    EXPECT_EQ(reserve->Options->List().ItemCount(), 3);
    auto* soldOut = SlotRow(0);
    ASSERT_TRUE(soldOut && !soldOut->Times);
    EXPECT_EQ(soldOut->Start->GetText(), "6/2/25 12:00 PM");
    EXPECT_EQ(soldOut->Title->GetText(), "Night Sky Live");
    EXPECT_EQ(soldOut->MaxQuantitySelectable(), 0) << "sold out";
    EXPECT_EQ(soldOut->QtyLine->GetText(), "Quantity: 0");
    std::vector<SelectableReservationItemPreFabScript*> rows{soldOut, SlotRow(1)};
    ASSERT_TRUE(rows[1]);
    EXPECT_EQ(rows[1]->Start->GetText(), "6/2/25 2:00 PM");
    EXPECT_EQ(rows[1]->MaxQuantitySelectable(), 2) << "two benefits to issue";

    // Up to the maximum, then down to 0 and no further.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(TapObject(rows[1]->Increase->Owner()));
    EXPECT_EQ(rows[1]->QtyField->GetText(), "2");
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(TapObject(rows[1]->Decrease->Owner()));
    EXPECT_EQ(rows[1]->QtyField->GetText(), "0");
    // With a quantity of 0 the tap neither closes the container nor issues: both the callback
    // count and the service's record of requests are checked.
    ASSERT_TRUE(TapObject(rows[1]->Select->Owner()));
    EXPECT_TRUE(reserve->IsOpen()) << "a quantity of 0 reserves nothing";
    EXPECT_EQ(issuesWithLoading, 0);
    EXPECT_EQ(SentBodies("IssueAccountTickets").size(), 0u);

    // Cancelling also clears the picker's day and switches it off, so the next ticket does not
    // start with this one's date.
    ASSERT_TRUE(Tap("ReserveCancelButton"));
    EXPECT_FALSE(reserve->IsOpen());
    EXPECT_FALSE(reserve->Picker->SelectedDay());
    EXPECT_FALSE(reserve->Picker->IsInteractable());
}

TEST_F(TicketFlows, FourTimesOfOneShowFoldAndReservingTwoSpendsTwoPlaces) {
    // The starting count is checked first, so the 38 at the end is known to come from this
    // reservation.
    EXPECT_EQ(PlacesLeft(DateTime(2025, 6, 5))[80008], 40);
    OpenReservation(70009, false);
    ASSERT_TRUE(Tap("Day5"));
    // The day has four slots of one show, which fold into one row with a dropdown. Option 0 is the
    // prompt, so the times start at option 1.
    ASSERT_TRUE(RunUntil([&] { return reserve->Options->Shown().size() == 1; }));
    std::vector<SelectableReservationItemPreFabScript*> rows{SlotRow(0)};
    ASSERT_TRUE(rows[0] && rows[0]->Times);
    EXPECT_EQ(
        rows[0]->Times->Options(),
        (std::vector<std::string>{English("MyTickets Available SelectReservation SelectTimeDropdownOption"),
                                  "10:00 AM", "12:00 PM", "2:00 PM", "4:00 PM"}));
    // A row starts at quantity 1, so a single tap makes it 2.
    ASSERT_TRUE(TapObject(rows[0]->Increase->Owner()));
    rows[0]->Times->SetValue(0);
    EXPECT_TRUE(reserve->IsOpen()) << "the prompt picks nothing";
    // Option 2 is 12:00 PM, which is slot 80008. Picking a time acts like the select button: the
    // container closes and the issue call starts at once, before another frame runs.
    rows[0]->Times->SetValue(2);
    EXPECT_FALSE(reserve->IsOpen());
    EXPECT_EQ(issuesWithLoading, 1);
    ASSERT_TRUE(RunUntil([&] { return refreshesWithEvent == 1; }));
    // Quantity 2 becomes two requests, each with its own benefit and both for the same slot.
    EXPECT_EQ(SentBodies("IssueAccountTickets").back(),
              R"({"Email":"maya.okafor@mail.example","AccountId":10001,"IssueRequests":)"
              R"([{"BenefitId":60004,"ReservationId":80008},{"BenefitId":60005,"ReservationId":80008}]})");
    EXPECT_EQ(PlacesLeft(DateTime(2025, 6, 5))[80008], 38);

    // The new tickets are available ones reserved for 5 June at noon; the entitlement is spent.
    ASSERT_TRUE(broadcast);
    // The new ticket ids come from the service, so the tickets are recognised by their slot. Each
    // must have a barcode, which an entry still waiting to be issued lacks.
    int reserved = 0;
    for (const auto& t : broadcast->TicketsAvailable)
        if (t->ReservationId == 80008) {
            ++reserved;
            EXPECT_FALSE(t->Barcode.IsEmpty());
            EXPECT_EQ(t->ReservationStartTime, DateTime(2025, 6, 5, 12, 0, 0));
        }
    EXPECT_EQ(reserved, 2);
    // Both benefits of 70009 are used up, so that entry is gone and the other reservable one
    // remains.
    EXPECT_EQ(Ids(broadcast->TicketsReservable), (std::vector<int>{70010}));
}

// Runs the same path for an address and for a number: the text is judged while it is typed, then
// sent as typed, and the ticket ends up among the used and sent ones. Both cases run in one app,
// so the second also shows that the screen can be opened again after a share.
TEST_F(TicketFlows, SharingToATypedAddressOrNumberReachesTheOutboxAndMovesTheTicket) {
    struct Case {
        int Ticket;
        const char* Typed;
        const char* Kind;
        const char* Message;
    };
    const Case cases[] = {
        {70005, "ana.lima@mail.example", "TicketEmail", "SharingTicketsInputMessage_ValidEmail"},
        {70001, "(303) 555-0199", "TicketText", "SharingTicketsInputMessage_ValidPhoneNumber"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        OpenShare(c.Ticket);
        ASSERT_TRUE(share->IsOpen());
        TypeDestination(c.Typed);
        // The message names the kind that was recognised, so an address taken for a number would
        // fail here before anything is sent.
        EXPECT_EQ(TextOf("ValidationMessage"), English(c.Message));
        EXPECT_EQ(TextComponentOf("ValidationMessage")->GetColor(),
                  ShareTicketSelectDestinationScript::ValidInk);
        EXPECT_TRUE(IsInteractable("ShareButton"));
        ShareAndWait();
        // The front message has to be this case's own; in the second round the first case's
        // message is still in the outbox.
        EXPECT_EQ(TicketMessages().front(),
                  (std::vector<std::string>{c.Kind, c.Typed, std::to_string(c.Ticket)}));
        AccountTicketItemEntityPtr sent = Ticket(c.Ticket);
        ASSERT_TRUE(sent);
        EXPECT_TRUE(sent->WasSent);
        ASSERT_TRUE(broadcast);
        std::vector<int> usedSent = Ids(broadcast->TicketsUsedSent);
        EXPECT_NE(std::find(usedSent.begin(), usedSent.end(), c.Ticket), usedSent.end());
    }
    // Closing put the my-tickets screen's own back action on top again.
    ApplicationManagerScript::Instance()->BackButtonTriggered();
    world->Frames(1);
    // One press of back reaches the tickets screen although the share screen was opened twice, so
    // closing it left no action of its own behind.
    EXPECT_EQ(backToMain, 1);
    EXPECT_FALSE(log.Contains("ana.lima@mail.example")) << "the destination is never logged";
    EXPECT_FALSE(log.Contains("555-0199"));
}

TEST_F(TicketFlows, AnInvalidDestinationShowsTheRuleInRedAndSendsNothing) {
    OpenShare(70005);
    // The texts fail for different reasons: no dot in the domain, nine digits, eleven digits.
    for (const char* typed : {"ana@mail", "303-555-019", "1 303 555 0199"}) {
        TypeDestination(typed);
        EXPECT_EQ(TextOf("ValidationMessage"), English("SharingTicketsInputMessage_Invalid")) << typed;
        EXPECT_EQ(TextComponentOf("ValidationMessage")->GetColor(),
                  ShareTicketSelectDestinationScript::InvalidInk);
        EXPECT_FALSE(IsInteractable("ShareButton")) << typed;
        // A tap on the disabled button has to fail as well. The frames after the loop then give a
        // request sent by mistake time to arrive before the service's record is checked.
        EXPECT_FALSE(Tap("ShareButton"));
    }
    world->Frames(5);
    EXPECT_TRUE(SentBodies("ShareAccountTickets").empty());
    ASSERT_TRUE(Tap("ShareCancelButton"));
    EXPECT_FALSE(share->IsOpen());
}

// Follows one number through its forms: "+1 303 555 0100" in the book, " 303 555 0100" in the
// field once the country prefix is removed, and "303 555 0100" in the outbox, without the leading
// blank.
TEST_F(TicketFlows, AContactsNumberLosesItsCountryCodeAndReachesTheOutbox) {
    OpenShare(70003);
    ASSERT_TRUE(Tap("SelectFromContactsButton"));
    ASSERT_TRUE(RunUntil([&] { return share->ContactList->IsOpen(); }));
    EXPECT_EQ(share->ContactList->Contacts->Items(),
              (std::vector<std::string>{"Berg, Tomas", "Navarro, Ines"}));
    ASSERT_TRUE(Tap("SearchField"));
    // The search still sees the number with its country code, since the prefix is taken off only
    // after a choice. Tomas's digits start with 1212, so he drops out.
    Type("1303");
    EXPECT_EQ(share->ContactList->Contacts->Items(), (std::vector<std::string>{"Navarro, Ines"}))
        << "her number's digits alone start with 1303";
    ASSERT_TRUE(TapItem(*share->ContactList->Contacts, 0));
    auto& chooser = *share->ContactList->Chooser;
    ASSERT_TRUE(chooser.IsOpen());
    EXPECT_EQ(chooser.Title->GetText(), "Send to Ines Navarro");
    EXPECT_EQ(chooser.Destinations->Items(),
              (std::vector<std::string>{"ines.navarro@mail.example", "+1 303 555 0100"}));
    // Item 0 is the address, as addresses are listed first; item 1 is the number. Choosing it
    // closes the chooser and the contact list together and fills in the field and the contact's
    // name.
    ASSERT_TRUE(TapItem(*chooser.Destinations, 1));
    EXPECT_FALSE(share->ContactList->IsOpen());
    EXPECT_EQ(share->Destination->GetText(), " 303 555 0100");
    EXPECT_TRUE(IsShown("ContactName"));
    EXPECT_EQ(TextOf("ContactName"), "Ines Navarro");
    EXPECT_TRUE(IsInteractable("ShareButton"));
    ShareAndWait();
    EXPECT_EQ(TicketMessages().front(), (std::vector<std::string>{"TicketText", "303 555 0100", "70003"}));
    EXPECT_TRUE(Ticket(70003)->WasSent);
    EXPECT_EQ(Ticket(70003)->SentToText, "303 555 0100");
}

TEST_F(TicketFlows, BackClosesTheTopOverlayFirstAndNoPressIsLost) {
    auto back = [&] {
        ApplicationManagerScript::Instance()->BackButtonTriggered();
        world->Frames(2);
    };
    // This entry, unlike 70009, searches without asking for a date.
    OpenReservation(70010, false);
    EXPECT_FALSE(IsShown("DateSelectorPanel")) << "no date first: today and the next twelve months";
    ASSERT_TRUE(RunUntil([&] { return reserve->Options->Shown().size() == 3; }));
    // Today's midnight as a local time (written with the device's offset) to twelve months on.
    const std::string sent = SentBodies("GatherAvailableReservations").back();
    // The expected texts end at the seconds and leave out the closing quote, because the device's
    // offset follows there and differs between machines.
    EXPECT_NE(sent.find(R"("ReservationTypeIds":[2],"StartDate":"2025-06-02T00:00:00)"), std::string::npos)
        << sent;
    EXPECT_NE(sent.find(R"("EndDate":"2026-06-02T00:00:00)"), std::string::npos) << sent;
    back();
    EXPECT_FALSE(reserve->IsOpen());

    OpenShare(70005);
    ASSERT_TRUE(Tap("SelectFromContactsButton"));
    ASSERT_TRUE(RunUntil([&] { return share->ContactList->IsOpen(); }));
    // Tomas has a single destination, and the chooser opens for him too.
    ASSERT_TRUE(TapItem(*share->ContactList->Contacts, 0));
    ASSERT_TRUE(share->ContactList->Chooser->IsOpen());
    // Each press closes one layer: chooser, contact list, share screen. A layer that failed to
    // remove its back action would swallow a later press, and one that removed too many would
    // raise backToMain early.
    back();
    EXPECT_FALSE(share->ContactList->Chooser->IsOpen());
    EXPECT_TRUE(share->ContactList->IsOpen());
    back();
    EXPECT_FALSE(share->ContactList->IsOpen());
    EXPECT_TRUE(share->IsOpen());
    back();
    EXPECT_FALSE(share->IsOpen());
    EXPECT_EQ(backToMain, 0);
    back();
    EXPECT_EQ(backToMain, 1) << "the next press leaves the tickets screen";
}

TEST_F(TicketFlows, AMissingAddressBookIsDeniedAndTheScreenStaysUsable) {
    // The folder vanishes after the address book was created and registered, so the refusal has to
    // come from the request itself and not from setting up.
    std::filesystem::remove_all(contactsDir);
    OpenShare(70005);
    ASSERT_TRUE(Tap("SelectFromContactsButton"));
    world->Frames(3);
    EXPECT_EQ(TextOf("ValidationMessage"), "Address book access has been denied.");
    EXPECT_TRUE(log.Contains("Contacts have been denied or restricted: DENIED"));
    EXPECT_FALSE(share->ContactList->IsOpen());
    // Typing replaces the refusal text with a normal check, so a user without contacts can still
    // share.
    TypeDestination("ana.lima@mail.example");
    EXPECT_TRUE(IsInteractable("ShareButton"));
}

// The entry has no barcode yet, so pressing share first issues it, with the entry's own id as the
// reservation, then refreshes the tickets and shares the one that came out.
TEST_F(TicketFlows, AnEntryWithoutABarcodeIsIssuedThenItsNewTicketShared) {
    OpenShare(70007);
    TypeDestination("ana.lima@mail.example");
    ShareAndWait();
    const auto issued = SentBodies("IssueAccountTickets");
    ASSERT_EQ(issued.size(), 1u);
    EXPECT_EQ(issued[0], R"({"Email":"maya.okafor@mail.example","AccountId":10001,"IssueRequests":)"
                         R"([{"BenefitId":60003,"ReservationId":70007}]})");
    auto messages = TicketMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0][0], "TicketEmail");
    // The new ticket's id is chosen by the service, so it is read from the message. The benefit
    // then proves that this ticket came from the entry.
    AccountTicketItemEntityPtr sent = Ticket(std::stoi(messages[0][2]));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->BenefitIds, (std::vector<int>{60003}));
    EXPECT_TRUE(sent->WasSent);
}

TEST_F(TicketFlows, ReservingThenSharingIssuesForTheSlotAndSendsTheTicket) {
    OpenReservation(70009, true);
    ASSERT_TRUE(Tap("Day5"));
    ASSERT_TRUE(RunUntil([&] { return reserve->Options->Shown().size() == 1; }));
    auto* folded = SlotRow(0);
    ASSERT_TRUE(folded && folded->Times);
    // Option 4 is 4:00 PM, slot 80010. As the container was opened for sharing, the pick opens the
    // share screen and nothing has been issued yet.
    folded->Times->SetValue(4);
    ASSERT_TRUE(share->IsOpen());
    ASSERT_EQ(share->Entries().size(), 1u);
    // The entry handed over carries the slot's id as its ticket id, and that becomes the
    // ReservationId of the issue request below. Its quantity of 1 is why just the first of the two
    // benefits is spent.
    EXPECT_EQ(share->Entries()[0]->TicketId, 80010);
    EXPECT_EQ(share->Entries()[0]->Qty, 1);
    EXPECT_EQ(share->Details->Date->GetText(), "Reserved for 6/05/2025 at 4:00 PM");
    TypeDestination("ana.lima@mail.example");
    ShareAndWait();
    EXPECT_EQ(SentBodies("IssueAccountTickets").back(),
              R"({"Email":"maya.okafor@mail.example","AccountId":10001,"IssueRequests":)"
              R"([{"BenefitId":60004,"ReservationId":80010}]})");
    auto messages = TicketMessages();
    ASSERT_EQ(messages.size(), 1u);
    AccountTicketItemEntityPtr sent = Ticket(std::stoi(messages[0][2]));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->ReservationId, 80010);
    EXPECT_EQ(PlacesLeft(DateTime(2025, 6, 5))[80010], 39);
}

TEST_F(TicketFlows, TheHistoryOrdersAndColoursItsRowsAndOpensTheReceipt) {
    history->OnActivateDeactivateMe(1);
    ASSERT_TRUE(RunUntil([&] { return !history->Items().empty(); }));
    EXPECT_EQ(Ids(history->Items()), (std::vector<int>{70012, 70011, 70014, 70013, 70015, 70016}));
    world->Frames(3);
    // Rows are keyed by their place in the list, since the list reuses its row objects and may
    // return them in any order. The tip has no history script and is skipped.
    std::map<int, PurchaseHistoryPreFabScript*> rows;
    for (ScrollListRow* row : history->List->Refresh().List().ShownRows())
        if (auto* script = row->Owner().GetComponent<PurchaseHistoryPreFabScript>())
            rows[row->ItemIndex()] = script;
    // Rows 1, 2 and 3 are tickets 70012, 70011 and 70014: one sent, one used and one that is not
    // scannable, so three of the colours are covered.
    ASSERT_TRUE(rows.count(1) && rows.count(2) && rows.count(3));
    // Item 0 of the list is the refresh tip; the rows follow.
    EXPECT_EQ(rows[1]->Sentence->GetText(),
              "Guest Pass was sent to grace.lindqvist@mail.example on 5/21/2025. Tap for the receipt.");
    EXPECT_EQ(rows[1]->Sentence->GetColor(), ColorOf(ColorTypes::TicketSentText));
    EXPECT_EQ(rows[3]->Sentence->GetColor(), ColorOf(ColorTypes::NonTicketItemText));
    EXPECT_EQ(rows[2]->Sentence->GetColor(), ColorOf(ColorTypes::TicketUsedText));

    ASSERT_TRUE(TapObject(rows[1]->RowButton->Owner()));
    const std::string link = service->BaseUrl() + "/site/ticket-receipt?TicketIds=70012";
    EXPECT_EQ(world->Fakes.System.OpenedUrls, (std::vector<std::string>{link}));
    EXPECT_TRUE(log.Contains("Sent TicketClicked: 70012 Title: Guest Pass"));
    // The client already knows the service's address, so the base is cut off and only the path and
    // query are requested. Fetching the page shows that the link really leads to this ticket's
    // receipt.
    auto page = service->Client()->Get(link.substr(service->BaseUrl().size()));
    ASSERT_TRUE(page && page->status == 200);
    EXPECT_NE(page->body.find("<td>70012</td><td>Guest Pass</td>"), std::string::npos) << page->body;

    // Pressed directly, as the question is what the row does and not whether it can be reached.
    // The count stays at 1, the link opened before.
    rows[2]->RowButton->Press();
    world->Frames(1);
    EXPECT_EQ(world->Fakes.System.OpenedUrls.size(), 1u) << "only shared tickets have a receipt";

    // Offline the rows cannot be pressed; the history still shows from the store.
    world->SetOnline(false);
    // Makes the app look at the connection now instead of at its next regular check.
    NetworkManagerScript::Instance()->GetCurrentStatus();
    world->Frames(2);
    EXPECT_FALSE(rows[1]->RowButton->IsInteractable());

    ASSERT_TRUE(Tap("HistoryCloseButton"));
    EXPECT_FALSE(history->IsOpen());
}

TEST_F(TicketFlows, SearchAndShareAnswerAtOnceWhenNoCallIsToBeMade) {
    // Starting values tell silence from an answer: -1 means that no answer came, -2 that it came
    // without a result. Promised is what the calls return, true when an answer will be given.
    struct Outcome {
        bool Promised = false;
        int Answers = 0;
        int Slots = -1;
        int Code = -1;
        std::string Message;
    };
    auto run = [&] {
        Outcome o;
        const DateTime day(2025, 6, 5);
        o.Promised = Controller().GatherAvailableReservations({1}, day, day, [&](auto answer) {
            ++o.Answers;
            o.Slots = answer ? int(answer->AvailableReservations.size()) : -2;
        });
        SharedTicketDestinationEntity destination;
        destination.Email = "ana.lima@mail.example";
        // The share call stands to the left of the && so that it runs even when the search
        // returned false; the other way round, it would be skipped.
        o.Promised = Controller().ShareAccountTickets({70005}, destination, [&](auto answer) {
            ++o.Answers;
            o.Code = answer ? answer->ResponseCode : -2;
            o.Message = answer ? std::string(answer->ResponseMessage) : "";
        }) && o.Promised;
        // Leaves time for a late or second answer while o, which the callbacks write to, still
        // exists. An answer given twice would raise the count above 2.
        world->Frames(5);
        return o;
    };
    auto store = [&](const std::function<void(AccountEntity&)>& change) {
        // Changes a copy, so that maya stays complete for the last part, which stores the account
        // unchanged.
        auto account = std::make_shared<AccountEntity>(*maya);
        change(*account);
        ApplicationManagerScript::Instance()->SetPreference("Account", account);
    };

    // No user name: an empty search and a refused share, at once.
    store([](AccountEntity& a) { a.Username = ""; });
    Outcome o = run();
    // Both answers come from the app itself: a search with no slots and a share refused with code
    // 1. An empty list of ids is refused the same way, before the call returns, which is why
    // shared is checked without running a frame.
    EXPECT_TRUE(o.Promised);
    EXPECT_EQ(o.Answers, 2);
    EXPECT_EQ(o.Slots, 0);
    EXPECT_EQ(o.Code, 1);
    EXPECT_EQ(o.Message, "No tickets to share");
    bool shared = false;
    EXPECT_TRUE(Controller().ShareAccountTickets(
        {}, {}, [&](auto answer) { shared = answer && answer->ResponseCode == 1; }));
    EXPECT_TRUE(shared) << "no ids";

    // No account: no call and no answer.
    ApplicationManagerScript::Instance()->DeletePreference("Account");
    o = run();
    // Here the caller learns from the false result alone that it must not wait.
    EXPECT_FALSE(o.Promised);
    EXPECT_EQ(o.Answers, 0);

    // Offline: an empty search and a share answered with code 0.
    store([](AccountEntity&) {});
    world->SetOnline(false);
    NetworkManagerScript::Instance()->GetCurrentStatus();
    o = run();
    EXPECT_TRUE(o.Promised);
    EXPECT_EQ(o.Answers, 2);
    EXPECT_EQ(o.Slots, 0);
    // Offline, the share is answered with code 0, not the 1 of a refusal, so a caller cannot take
    // any answer at all as proof that something was sent. The outbox below stays empty.
    EXPECT_EQ(o.Code, 0);
    EXPECT_TRUE(SentBodies("GatherAvailableReservations").empty());
    EXPECT_TRUE(SentBodies("ShareAccountTickets").empty());
    EXPECT_TRUE(TicketMessages().empty());
}

TEST_F(TicketFlows, FailingReservationAndShareCallsShowNothingReservedAndCloseTheScreen) {
    // One fault is an error status, the other an answer that does not parse; both have to end the
    // same way for the user.
    for (const char* fault : {"500", "invalid-json"}) {
        SCOPED_TRACE(fault);
        Arm("GatherAvailableReservations", fault);
        OpenReservation(70009, false);
        // A failed search looks like a day without slots, and the container can still be
        // cancelled.
        ASSERT_TRUE(RunUntil([&] { return IsShown("NoReservationsMessage"); }));
        ASSERT_TRUE(Tap("ReserveCancelButton"));

        Arm("ShareAccountTickets", fault);
        OpenShare(70005);
        TypeDestination("ana.lima@mail.example");
        // The screen closes and the lists are refreshed even though the share failed. The ticket
        // is then still unsent, so it can be shared again, as the second round does.
        ShareAndWait();
        EXPECT_TRUE(TicketMessages().empty());
        EXPECT_FALSE(Ticket(70005)->WasSent);
    }
}

} // namespace
