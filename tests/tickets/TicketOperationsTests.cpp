// The ticket operations of the main view controller, in the real app against the local service on
// loopback: what each sends, hands over and stores, offline and with its preconditions unmet, and
// through the service's fault switchboard.
#include "core/ApplicationManagerScript.h"
#include "core/NetworkManagerScript.h"
#include "entities/account/AccountEntity.h"
#include "entities/tickets/AccountIssueTicketRequestEntity.h"
#include "entities/tickets/AccountIssueTicketResponseEntity.h"
#include "entities/tickets/AccountTicketsResponseEntity.h"
#include "entities/tickets/BarcodeAndSkuEntity.h"
#include "entities/tickets/HasTicketBeenScannedEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/json/Json.h"
#include "tests/account/SignInWorld.h"
#include "tests/service/SignInDriver.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

using namespace Zorva;
using Zorva::Testing::SignInDriver;
using Zorva::Testing::SignInTest;

namespace {

using Json = nlohmann::ordered_json;

// The expected request bodies below spell this address out again as literal text, so a change here
// has to be made there too.
constexpr const char* Maya = "maya.okafor@mail.example";

// What one operation did for its caller.
template <typename Answer>
struct Outcome {
    bool Promised = false; // the operation's result: an answer is to come
    // Counted rather than flagged, so that a callback made twice shows up as 2.
    int Answers = 0;
    // Holds the last answer and keeps its default when none came. A null pointer here can
    // therefore mean either a null answer or no answer; Answers tells the two apart.
    Answer Value{};
};

// Each test starts an operation on the main view controller through Run and judges it from several
// sides: the Outcome its caller got, the bodies that were sent, the stored preferences and the
// log. SetUp leaves the app online at the sign-in screen with a complete account stored, and the
// tests then take away the network or parts of that account.
struct TicketOperations : SignInTest {
    // The account as the service returned it. Tests change copies of it through StoreAccount, so
    // storing this one again restores a complete account at any point.
    std::shared_ptr<AccountEntity> maya;

    void SetUp() override {
        StartService();
        // The service's day is pinned because expected values depend on it, such as the ticket
        // that expires on 2 June 2025 at 23:59.
        service->SetToday("2025-06-02");
        // Maya signed in on this device: her account as the service handed it out, with its token.
        SignInDriver driver(*service);
        const Json signedIn = driver.SignIn(Maya);
        ASSERT_TRUE(FromJson(signedIn["Accounts"][0].dump(), maya)) << signedIn.dump();
        Boot();
        ASSERT_TRUE(WaitForSignInScreen());
        // Stored after the app has reached the sign-in screen, so the app starts without an
        // account. The operations look the account up when they are called, which is why tests can
        // swap it while the app runs.
        Manager().SetPreference("Account", maya);
    }

    static ApplicationManagerScript& Manager() { return *ApplicationManagerScript::Instance(); }
    static MainViewManagerScript& Controller() { return *MainViewManagerScript::Instance(); }

    void SetOnline(bool online) {
        world->SetOnline(online);
        // Changing the world is not enough: the network manager has to look again before the
        // static NetworkIsOnline flag follows. The assertion below confirms that it did; when it
        // fails it leaves this helper, not the calling test.
        NetworkManagerScript::Instance()->GetCurrentStatus();
        ASSERT_EQ(ApplicationManagerScript::NetworkIsOnline, online);
    }

    void StoreAccount(const std::function<void(AccountEntity&)>& change) {
        auto account = std::make_shared<AccountEntity>(*maya);
        change(*account);
        Manager().SetPreference("Account", account);
    }

    // Runs an operation; an answer that is to come is waited for, then a few frames more for any other.
    template <typename Answer, typename Start>
    Outcome<Answer> Run(Start start) {
        // Shared with the handler, so an answer that arrives after the wait was given up still
        // writes into live memory.
        auto outcome = std::make_shared<Outcome<Answer>>();
        outcome->Promised = start([outcome](Answer answer) {
            ++outcome->Answers;
            outcome->Value = std::move(answer);
        });
        // An unpromised answer is not waited for, as that would hold up each test that expects
        // none. The check does not abort, so the caller gets the outcome even when the wait fails.
        if (outcome->Promised) {
            EXPECT_TRUE(RunUntil([&] { return outcome->Answers > 0; }));
        }
        // These frames give a second callback, or one from an operation that promised nothing, the
        // chance to be counted before the outcome is copied out.
        world->Frames(5);
        return *outcome;
    }

    Outcome<std::shared_ptr<AccountTicketsResponseEntity>> UpdateTickets() {
        return Run<std::shared_ptr<AccountTicketsResponseEntity>>(
            [](auto handler) { return Controller().UpdateAccountTickets(handler); });
    }
    Outcome<std::shared_ptr<HasTicketBeenScannedEntity>> CheckScanned(const std::string& barcode) {
        return Run<std::shared_ptr<HasTicketBeenScannedEntity>>(
            [&](auto handler) { return Controller().CheckIfTicketHasBeenScanned(barcode, handler); });
    }
    Outcome<std::shared_ptr<AccountIssueTicketResponseEntity>>
    Issue(const std::vector<AccountIssueTicketRequestEntity>& requests) {
        return Run<std::shared_ptr<AccountIssueTicketResponseEntity>>(
            [&](auto handler) { return Controller().IssueTicket(requests, handler); });
    }
    // The controller passes the list by reference, and the inner lambda hands it to Run's handler,
    // which takes it by value. The Outcome thus owns its list after the callback has returned.
    Outcome<std::vector<BarcodeAndSkuEntity>> Barcodes(const std::vector<std::string>& skus) {
        return Run<std::vector<BarcodeAndSkuEntity>>([&](auto handler) {
            return Controller().GetBarcodesBySKUs(
                skus, [handler](const std::vector<BarcodeAndSkuEntity>& codes) { handler(codes); });
        });
    }

    // Counts from the start of the test, so the expected numbers add up all earlier calls in the
    // same test.
    size_t Sent(const std::string& operation) const { return SentBodies(operation).size(); }

    // Makes the service answer the next call of one operation with a fault. An armed fault is used
    // up by one call: the last test arms one before each failing call and gets a normal answer
    // from the first call without one.
    void Arm(const std::string& operation, const std::string& fault) {
        auto armed = service->Client()->Post(
            "/admin/faults", Json{{"Operation", operation}, {"Fault", fault}}.dump(), "application/json");
        // The response converts to false when the request itself failed, so the body is read only
        // if there was a response.
        ASSERT_TRUE(armed && armed->status == 200) << (armed ? armed->body : "no answer");
    }
};

// A reservationId of 0 stands for no reservation and is still written into the request body, as
// the issuing test expects.
AccountIssueTicketRequestEntity Request(int benefitId, int reservationId = 0) {
    AccountIssueTicketRequestEntity request;
    request.BenefitId = benefitId;
    request.ReservationId = reservationId;
    return request;
}

std::vector<int> Ids(const std::vector<AccountTicketItemEntityPtr>& tickets) {
    std::vector<int> ids;
    // A null ticket becomes -1 instead of being skipped, so the list keeps its length and order
    // and a comparison shows where the gap is.
    for (const auto& ticket : tickets)
        ids.push_back(ticket ? ticket->TicketId : -1);
    return ids;
}

TEST_F(TicketOperations, UpdateAccountTicketsAsksForTheAccountsTicketsAndStoresNothing) {
    auto outcome = UpdateTickets();
    EXPECT_TRUE(outcome.Promised);
    EXPECT_EQ(outcome.Answers, 1);
    ASSERT_TRUE(outcome.Value);
    EXPECT_EQ(Ids(outcome.Value->TicketsInUse), (std::vector<int>{70001, 70002}));
    EXPECT_EQ(Ids(outcome.Value->TicketsReservable), (std::vector<int>{70009, 70010}));
    EXPECT_EQ(outcome.Value->TicketHistory.size(), 4u);
    EXPECT_EQ(outcome.Value->TicketsInUse[0]->TicketExpiration, DateTime(2025, 6, 2, 23, 59, 0));
    ASSERT_TRUE(outcome.Value->TicketsReservable[0]->CMSData);
    EXPECT_EQ(outcome.Value->TicketsReservable[0]->CMSData->ShowTitle, "Night Sky Live");
    // Compared as exact text, so the order of the fields and the absence of spaces are part of
    // what is checked. The single entry also proves that one call was made.
    EXPECT_EQ(SentBodies("GetMyAccountTickets"),
              (std::vector<std::string>{R"({"Email":"maya.okafor@mail.example","AccountId":10001})"}));
    EXPECT_FALSE(Stored("AccountTickets")) << "the screens store what they refresh";
    // Its answer is logged as a digest: no barcode, no address a ticket went to.
    EXPECT_TRUE(log.Contains("4 items in the history"));
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.Text.find("QVT700010042"), std::string::npos) << entry.Text;
        EXPECT_EQ(entry.Text.find("grace.lindqvist"), std::string::npos) << entry.Text;
    }
}

TEST_F(TicketOperations, OfflineTheStoredTicketsAreHandedOverAsStoredWithoutACall) {
    auto online = UpdateTickets();
    ASSERT_TRUE(online.Value);
    // The operation does not store its answer, so the test does it, as the screens would. The text
    // is kept in its stored form to compare with what comes back offline.
    Manager().SetPreference("AccountTickets", online.Value);
    const std::string stored = StoredText("AccountTickets");
    SetOnline(false);

    auto offline = UpdateTickets();
    EXPECT_TRUE(offline.Promised);
    EXPECT_EQ(offline.Answers, 1);
    ASSERT_TRUE(offline.Value);
    EXPECT_EQ(ToJson(offline.Value), stored);
    // The one call is the online update at the top; the offline one added none.
    EXPECT_EQ(Sent("GetMyAccountTickets"), 1u);

    // Nothing stored: null.
    Manager().DeletePreference("AccountTickets");
    offline = UpdateTickets();
    EXPECT_TRUE(offline.Promised);
    // Having nothing stored still counts as an answer: the callback runs once with null. An unmet
    // precondition, in contrast, returns false and never calls back.
    EXPECT_EQ(offline.Answers, 1);
    EXPECT_EQ(offline.Value, nullptr);
    EXPECT_EQ(Sent("GetMyAccountTickets"), 1u);
}

TEST_F(TicketOperations, UnmetPreconditionsMakeNoCallAndNoCallback) {
    // Name labels the failures of a case, and Account puts the stored account into the state under
    // test.
    struct Case {
        const char* Name;
        std::function<void()> Account;
    };
    // Each case sets the stored account from scratch, by deleting it or by storing a changed copy
    // of the complete one, so no case builds on the one before it.
    const Case cases[] = {
        {"no account", [] { Manager().DeletePreference("Account"); }},
        {"an account without an id", [this] { StoreAccount([](AccountEntity& a) { a.Id = 0; }); }},
        {"an account without a user name",
         [this] { StoreAccount([](AccountEntity& a) { a.Username = ""; }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Account();
        auto tickets = UpdateTickets();
        EXPECT_FALSE(tickets.Promised);
        // Run has let five frames pass by now, so a zero also rules out a callback that comes
        // slightly late.
        EXPECT_EQ(tickets.Answers, 0);
        auto issued = Issue({Request(60001)});
        EXPECT_FALSE(issued.Promised);
        EXPECT_EQ(issued.Answers, 0);
    }
    // The scan check needs only the user name.
    StoreAccount([](AccountEntity& a) { a.Id = 0; });
    // This check is sent even though the id is 0, and it is the single scan call counted at the
    // end of the test.
    EXPECT_TRUE(CheckScanned("QVT700020057").Promised);
    // Null here and the empty string in the cases above both count as a missing user name.
    StoreAccount([](AccountEntity& a) { a.Username = nullptr; });
    auto scanned = CheckScanned("QVT700020057");
    EXPECT_FALSE(scanned.Promised);
    EXPECT_EQ(scanned.Answers, 0);
    // An issue needs at least one request.
    Manager().SetPreference("Account", maya);
    // The complete account is back in place, so the empty list alone is what stops this call.
    auto nothing = Issue({});
    EXPECT_FALSE(nothing.Promised);
    EXPECT_EQ(nothing.Answers, 0);

    EXPECT_EQ(Sent("GetMyAccountTickets"), 0u);
    EXPECT_EQ(Sent("IssueAccountTickets"), 0u);
    EXPECT_EQ(Sent("CheckIfTicketHasBeenScanned"), 1u);
}

TEST_F(TicketOperations, TheScanCheckFollowsTheDoorAndIsNotScannedOffline) {
    // The service's starting data already has this ticket scanned, while the one checked next is
    // not scanned yet.
    EXPECT_TRUE(CheckScanned("QVT700020057").Value->WasTicketScanned);
    auto before = CheckScanned("QVT700010042");
    ASSERT_TRUE(before.Value);
    EXPECT_FALSE(before.Value->WasTicketScanned);
    EXPECT_EQ(SentBodies("CheckIfTicketHasBeenScanned").back(),
              R"({"Email":"maya.okafor@mail.example","VisualId":"QVT700010042"})");

    // Scans the ticket on the service's side without the app being told, so the next check can
    // turn true only by asking the service.
    auto door = service->Client()->Post("/admin/scan", R"({"Barcode":"QVT700010042"})", "application/json");
    ASSERT_TRUE(door && door->status == 200);
    EXPECT_TRUE(CheckScanned("QVT700010042").Value->WasTicketScanned);

    SetOnline(false);
    auto offline = CheckScanned("QVT700010042");
    EXPECT_TRUE(offline.Promised);
    ASSERT_TRUE(offline.Value);
    // The same barcode was reported as scanned a moment ago, so the offline answer is a fixed "not
    // scanned" and does not repeat the last known state.
    EXPECT_FALSE(offline.Value->WasTicketScanned);
    EXPECT_EQ(offline.Value->ResponseCode, 0);
    // Three checks were made online; the offline one sent nothing.
    EXPECT_EQ(Sent("CheckIfTicketHasBeenScanned"), 3u);
}

TEST_F(TicketOperations, IssuingSendsTheRequestsAndTheNewTicketArrives) {
    auto issued = Issue({Request(60001)});
    EXPECT_TRUE(issued.Promised);
    EXPECT_TRUE(issued.Value);
    EXPECT_EQ(SentBodies("IssueAccountTickets"),
              (std::vector<std::string>{R"({"Email":"maya.okafor@mail.example","AccountId":10001,)"
                                        R"("IssueRequests":[{"BenefitId":60001,"ReservationId":0}]})"}));
    // The new ticket is looked for in a fresh update, not in the answer to the issue call. It is
    // expected at the end of the available tickets, which is why back() is used below.
    auto tickets = UpdateTickets();
    ASSERT_TRUE(tickets.Value);
    const AccountTicketItemEntityPtr& fresh = tickets.Value->TicketsAvailable.back();
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->Barcode.IsEmpty());
    EXPECT_EQ(fresh->BenefitIds, (std::vector<int>{60001}));
    EXPECT_FALSE(fresh->HasReservationId);

    // Offline: a new empty answer, and nothing is sent.
    SetOnline(false);
    auto offline = Issue({Request(60002)});
    EXPECT_TRUE(offline.Promised);
    EXPECT_EQ(offline.Answers, 1);
    // Offline the answer is an object, whereas a failing service hands over null, so a caller can
    // tell the two apart.
    EXPECT_TRUE(offline.Value);
    EXPECT_EQ(Sent("IssueAccountTickets"), 1u);
}

TEST_F(TicketOperations, BarcodesBySkusAnswerAListWhateverHappens) {
    auto codes = Barcodes({"CAFE-10", "NOPE", "SHOP-15"});
    EXPECT_TRUE(codes.Promised);
    // The service does not know "NOPE" and leaves it out without failing the call: three SKUs
    // asked, two codes returned, so results cannot be matched to the request by position.
    ASSERT_EQ(codes.Value.size(), 2u);
    EXPECT_EQ(codes.Value[0].SKU, "CAFE-10");
    EXPECT_EQ(codes.Value[0].Barcode, "QVD-CAFE-10-4471");
    EXPECT_TRUE(log.Contains("Barcodes retrieved"));
    // The body is parsed and written out again so that spacing does not matter. The order of the
    // fields still does, because Json is the ordered variant.
    const Json sent = Json::parse(SentBodies("GetBarcodeBySku").back());
    EXPECT_EQ(sent.dump(), Json({{"Email", Maya},
                                 {"AccountToken", maya->Token.Text()},
                                 {"SKUs", {"CAFE-10", "NOPE", "SHOP-15"}}})
                               .dump());
    EXPECT_FALSE(log.Contains(maya->Token.Text())) << "the account token stays out of the log";

    // The discount notifications' name for it.
    auto discount = Run<std::vector<BarcodeAndSkuEntity>>([](auto handler) {
        return Controller().GetDiscountBarcodeFromSKU({"PARK-FREE"},
                                                      [handler](const auto& found) { handler(found); });
    });
    ASSERT_EQ(discount.Value.size(), 1u);
    EXPECT_EQ(discount.Value[0].Barcode, "QVD-PARK-0001");

    // No online test: offline it still asks.
    SetOnline(false);
    // One code comes back because the local service can still be reached; the app merely believes
    // it is offline.
    EXPECT_EQ(Barcodes({"CAFE-10"}).Value.size(), 1u);
    SetOnline(true);

    // An empty list answers an empty list at once, even with no account stored.
    Manager().DeletePreference("Account");
    int answers = 0;
    // Called directly instead of through Run, which would let frames pass. The count is read
    // straight after the call, so the callback must have run before the call returned.
    EXPECT_TRUE(Controller().GetBarcodesBySKUs({}, [&](const auto& found) {
        ++answers;
        EXPECT_TRUE(found.empty());
    }));
    EXPECT_EQ(answers, 1);
    // A list without a stored token makes no call and no callback.
    StoreAccount([](AccountEntity& a) { a.Token = nullptr; });
    auto noToken = Barcodes({"CAFE-10"});
    EXPECT_FALSE(noToken.Promised);
    EXPECT_EQ(noToken.Answers, 0);

    // A refusal with codes in it counts as none.
    Manager().SetPreference("Account", maya);
    echo.SetCannedAnswer("barcodes", R"({"ResponseCode":1,"ResponseMessage":"no","Barcodes":)"
                                     R"([{"Barcode":"X1","SKU":"CAFE-10"}]})");
    // The preference named after the operation overrides the address it calls. From here on the
    // barcode calls go to the echo server and no longer reach the local service.
    Manager().SetPreference("GetBarcodeBySku", echo.Url("/canned/barcodes?code=test"));
    auto refused = Barcodes({"CAFE-10"});
    EXPECT_EQ(refused.Answers, 1);
    // The canned body does hold a code for the SKU asked for, so the empty list shows that the
    // non-zero ResponseCode decides.
    EXPECT_TRUE(refused.Value.empty());
    EXPECT_EQ(echo.CountReceived("POST", "/canned/barcodes"), 1u);
    // The three are the first list, the discount lookup and the offline call. The empty list and
    // the missing token sent nothing, and the refused call went to the echo server.
    EXPECT_EQ(Sent("GetBarcodeBySku"), 3u);
}

TEST_F(TicketOperations, CallsInFlightEachGetTheirOwnAnswer) {
    // A right answer adds 1 and a wrong one adds 100, so a mix-up cannot pass for the expected
    // total: one good and one null ticket answer make 101, not 2.
    int tickets = 0, scans = 0;
    EXPECT_TRUE(Controller().UpdateAccountTickets([&](auto answer) { tickets += answer ? 1 : 100; }));
    EXPECT_TRUE(Controller().CheckIfTicketHasBeenScanned(
        "QVT700020057", [&](auto answer) { scans += answer && answer->WasTicketScanned ? 1 : 100; }));
    EXPECT_TRUE(Controller().UpdateAccountTickets([&](auto answer) { tickets += answer ? 1 : 100; }));
    // The comparison is "at least", so a wrong answer ends the wait as well and is then caught by
    // the exact checks below. The frames in between leave time for a surplus callback.
    EXPECT_TRUE(RunUntil([&] { return tickets >= 2 && scans >= 1; }));
    world->Frames(5);
    EXPECT_EQ(tickets, 2);
    EXPECT_EQ(scans, 1);
}

TEST_F(TicketOperations, AFailingServiceHandsNullOverAndNothingIsStoredOrSpent) {
    // An error status, a body that cannot be parsed and an empty body must all look the same to
    // the caller.
    for (const char* fault : {"500", "invalid-json", "empty"}) {
        SCOPED_TRACE(fault);
        Arm("GetMyAccountTickets", fault);
        auto tickets = UpdateTickets();
        // A failure is still answered, exactly once. A caller waiting for the promised answer is
        // never left hanging, but has to expect null.
        EXPECT_EQ(tickets.Answers, 1);
        EXPECT_EQ(tickets.Value, nullptr);
        EXPECT_FALSE(Stored("AccountTickets"));

        Arm("CheckIfTicketHasBeenScanned", fault);
        auto scanned = CheckScanned("QVT700020057");
        EXPECT_EQ(scanned.Answers, 1);
        EXPECT_EQ(scanned.Value, nullptr);

        Arm("IssueAccountTickets", fault);
        auto issued = Issue({Request(60001)});
        EXPECT_EQ(issued.Answers, 1);
        EXPECT_EQ(issued.Value, nullptr);

        Arm("GetBarcodeBySku", fault);
        auto codes = Barcodes({"CAFE-10"});
        EXPECT_EQ(codes.Answers, 1);
        // Barcodes differ from the other three operations: a failure yields an empty list, the
        // same as when no code was found.
        EXPECT_TRUE(codes.Value.empty());
    }
    // The faults answered instead of the service: the benefit is still there.
    auto tickets = UpdateTickets();
    ASSERT_TRUE(tickets.Value);
    EXPECT_EQ(tickets.Value->TicketsAvailable[3]->TicketId, 70006);
    // Benefit 60001 was requested three times, once for each fault, and is still listed on its
    // ticket, so none of those requests spent it.
    EXPECT_EQ(tickets.Value->TicketsAvailable[3]->BenefitIds, (std::vector<int>{60001, 60002}));
    EXPECT_FALSE(Stored("AccountTickets"));
}

} // namespace
