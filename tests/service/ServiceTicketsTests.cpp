// The ticket operations of the service: the account's lists, issuing from benefits and time slots, the
// door scan and the scan check, product codes, and the account checks of each.
#include "service/TicketStore.h"
#include "tests/service/SignInDriver.h"
#include "tests/service/TestPng.h"
#include "tests/service/TestService.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

namespace Zorva::Testing {
namespace {

using Json = nlohmann::ordered_json;

// The accounts and the numbers in these tests come from the demo seed, with ticket ids from 70001,
// benefit ids from 60001 and slot ids from 80001. A change of the seed has to be carried over
// here.
constexpr const char* Maya = "maya.okafor@mail.example";
constexpr int MayaId = 10001;
constexpr const char* Lucas = "lucas.ferreira@mail.example";
constexpr int LucasId = 10004;
// A Monday; the service's clock runs from 10:00 UTC on it.
constexpr const char* Today = "2025-06-02";

const char* const Lists[] = {"TicketsAvailable", "TicketsReservable", "TicketsInUse", "TicketsUsedSent",
                             "TicketHistory"};

std::vector<int> Ids(const Json& list) {
    std::vector<int> ids;
    for (const Json& ticket : list) {
        ids.push_back(ticket["TicketId"]);
    }
    return ids;
}

// Looks through the five lists and returns a pointer into the answer, or nullptr when no list has
// the ticket. The answer must outlive the pointer: a temporary lasts to the end of its statement,
// so a ticket kept longer needs a named answer. All five lists must be present, because reading a
// missing key of a const Json is undefined.
const Json* FindTicket(const Json& answer, int ticketId) {
    for (const char* list : Lists) {
        for (const Json& ticket : answer[list]) {
            if (ticket["TicketId"] == ticketId) {
                return &ticket;
            }
        }
    }
    return nullptr;
}

// ordered_json keeps members in the order they were parsed, so comparing these keys checks the
// order as well as the names.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

// gtest builds a new fixture for each test, so each starts with its own TestService. app is built
// from service and must be declared after it: members are built in order and destroyed in reverse.
struct ServiceTickets : ::testing::Test {
    TestService service;
    SignInDriver app{service};

    // Fixes the day before the first request, since the seed's relative dates and the on-sale
    // times depend on it.
    void SetUp() override { service.SetToday(Today); }

    Json Tickets(const std::string& email = Maya, int accountId = MayaId) {
        return app.Call("GetMyAccountTickets", {{"Email", email}, {"AccountId", accountId}});
    }
    Json Issue(const std::vector<Json>& requests, const std::string& email = Maya, int accountId = MayaId) {
        return app.Call("IssueAccountTickets",
                        {{"Email", email}, {"AccountId", accountId}, {"IssueRequests", Json(requests)}});
    }
    // A reservationId of 0 stands for no slot.
    static Json Request(int benefitId, int reservationId = 0) {
        return {{"BenefitId", benefitId}, {"ReservationId", reservationId}};
    }
    Json Scanned(const std::string& barcode, const std::string& email = Maya) {
        return app.Call("CheckIfTicketHasBeenScanned", {{"Email", email}, {"VisualId", barcode}});
    }
    // Sends a raw body past the app driver, for tests that look at the HTTP status or send what
    // the app would not. The result is false when no response came, so callers assert it before
    // reading the status.
    httplib::Result Post(const std::string& path, const std::string& body) {
        return service.Client()->Post(path, body, "application/json");
    }
    // The ticket operations need the ServiceKey; the InitialAccessCode is refused with 401.
    std::string Api(const std::string& operation) const {
        return "/api/" + operation + "?code=" + service.Demo().ServiceKey;
    }
    httplib::Result Scan(const std::string& barcode, const std::string& venue = "") {
        Json body = {{"Barcode", barcode}};
        if (!venue.empty()) {
            body["Venue"] = venue;
        }
        return Post("/admin/scan", body.dump());
    }
    // The places taken of a time slot, as the store keeps them.
    int Reserved(int reservationId) {
        std::string error;
        // Opens the running service's database a second time and reads the slot row itself, so a
        // test can see a place taken without going through the answers.
        auto store = Service::TicketStore::Open(service.StateDir() / "zorva-service.db", error);
        EXPECT_TRUE(store) << error;
        for (const Service::SlotRecord& slot : store->Slots(service.Demo().Id)) {
            if (slot.ReservationId == reservationId) {
                return slot.Reserved;
            }
        }
        ADD_FAILURE() << "no slot " << reservationId;
        return -1;
    }
};

// Reads the demo member's lists once and compares them with the seed, group by group: members and
// their order, dates, entitlements, show content and pictures. The ids in a list are compared in
// order, so the order of the tickets is part of what is kept.
TEST_F(ServiceTickets, TheDemoMemberHasTicketsInEveryListDatedFromTheServicesDay) {
    const Json answer = Tickets();
    EXPECT_EQ(Keys(answer), (std::vector<std::string>{"ResponseCode", "ResponseMessage", "TicketsAvailable",
                                                      "TicketsReservable", "TicketsInUse", "TicketsUsedSent",
                                                      "TicketHistory"}));
    EXPECT_EQ(answer["ResponseCode"], 0);
    EXPECT_EQ(Ids(answer["TicketsInUse"]), (std::vector<int>{70001, 70002}));
    EXPECT_EQ(Ids(answer["TicketsAvailable"]), (std::vector<int>{70003, 70004, 70005, 70006, 70007, 70008}));
    EXPECT_EQ(Ids(answer["TicketsReservable"]), (std::vector<int>{70009, 70010}));
    EXPECT_EQ(Ids(answer["TicketsUsedSent"]), (std::vector<int>{70011, 70012}));
    EXPECT_EQ(Ids(answer["TicketHistory"]), (std::vector<int>{70013, 70014, 70015, 70016}));

    // Every ticket carries the app's members in the app's order.
    const Json& first = answer["TicketsInUse"][0];
    EXPECT_EQ(Keys(first), (std::vector<std::string>{"Barcode",
                                                     "TicketTitle",
                                                     "WasNotIssued",
                                                     "WasScanned",
                                                     "WasSent",
                                                     "Scannable",
                                                     "RequiresReservation",
                                                     "ReservationTypeId",
                                                     "SKU",
                                                     "TicketId",
                                                     "TicketExpiration",
                                                     "ReservationStartTime",
                                                     "ScanDateTime",
                                                     "SentToEmail",
                                                     "SentToText",
                                                     "ScannedVenue",
                                                     "SentOnDateTime",
                                                     "SentTicketToken",
                                                     "SelectDate",
                                                     "HasReservationId",
                                                     "ReservationId",
                                                     "Qty",
                                                     "BenefitIds",
                                                     "PossibleSingleUseVenuesForUse",
                                                     "PossibleMultiUseVenuesForUse",
                                                     "CMSData"}));
    EXPECT_EQ(first["TicketExpiration"], "2025-06-02T23:59:00");
    EXPECT_TRUE(first["ReservationStartTime"].is_null());
    EXPECT_EQ(first["Scannable"], true);

    // Dates are the seed's days from today; the reserved ones carry their slot's start.
    const Json& reservedToday = *FindTicket(answer, 70003);
    EXPECT_EQ(reservedToday["HasReservationId"], true);
    EXPECT_EQ(reservedToday["ReservationStartTime"], "2025-06-02T14:00:00");
    EXPECT_EQ(reservedToday["ReservationId"], 80003);
    EXPECT_EQ((*FindTicket(answer, 70004))["ReservationStartTime"], "2025-06-05T19:00:00");
    EXPECT_EQ((*FindTicket(answer, 70011))["ScanDateTime"], "2025-05-28T10:12:00");
    EXPECT_EQ((*FindTicket(answer, 70013))["TicketExpiration"], "2025-04-23T12:45:00");

    // Entitlements: no barcode, their benefit ids; the reservable ones name their slot type.
    const Json& guests = *FindTicket(answer, 70006);
    EXPECT_TRUE(guests["Barcode"].is_null());
    // Qty matches the number of benefit ids, one admission for each of 60001 and 60002. Ticket
    // 70008, which has no benefits, carries an empty array there and not null.
    EXPECT_EQ(guests["Qty"], 2);
    EXPECT_EQ(guests["BenefitIds"], Json::parse("[60001,60002]"));
    EXPECT_TRUE(guests["CMSData"].is_null());
    EXPECT_EQ((*FindTicket(answer, 70008))["BenefitIds"], Json::array());
    const Json& planetarium = *FindTicket(answer, 70009);
    EXPECT_EQ(planetarium["RequiresReservation"], true);
    EXPECT_EQ(planetarium["ReservationTypeId"], 1);
    EXPECT_EQ(planetarium["SelectDate"], true);
    EXPECT_TRUE((*FindTicket(answer, 70010))["TicketExpiration"].is_null());
    EXPECT_EQ((*FindTicket(answer, 70014))["Scannable"], false);
    EXPECT_EQ((*FindTicket(answer, 70015))["SentToText"], "6125550163");

    // Content with the service's own pictures.
    const Json& content = planetarium["CMSData"];
    EXPECT_EQ(Keys(content), (std::vector<std::string>{
                                 "ShowReferenceId", "ReservationTypeId", "ReservationId", "ShowTitle",
                                 "FullDescription", "ThumbnailImage", "FullSizeImage", "ShortDescription",
                                 "Video", "ShowSubtitle", "AgeRange", "AvailabilityDates", "Duration"}));
    EXPECT_EQ(content["ShowTitle"], "Night Sky Live");
    // No slot is chosen yet for this entitlement, so its content has ReservationId 0; the content
    // of a reserved ticket carries the slot's id.
    EXPECT_EQ(content["ReservationId"], 0);
    EXPECT_EQ(reservedToday["CMSData"]["ReservationId"], 80003);
    EXPECT_EQ(content["FullSizeImage"], service.BaseUrl() + "/media/show-90001.png");
    auto client = service.Client();
    for (const std::string& url :
         {content["FullSizeImage"].get<std::string>(), content["ThumbnailImage"].get<std::string>()}) {
        SCOPED_TRACE(url);
        // The picture addresses are absolute, so the base is cut off to leave the path the client
        // asks for. For the full-size picture that leaves /media/show-90001.png.
        auto picture = client->Get(url.substr(service.BaseUrl().size()));
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->status, 200);
        EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
        DecodedPng png;
        ASSERT_TRUE(DecodePng(picture->body, png));
        EXPECT_GE(png.SampledColours(9).size(), 4u) << "a drawing, not a blank";
    }
    // Every demo member has tickets to show.
    for (const auto& [email, id] :
         {std::pair{"walt.haverford@mail.example", 10002}, std::pair{"priya.raman@mail.example", 10003},
          std::pair{Lucas, LucasId}}) {
        const Json theirs = Tickets(email, id);
        std::size_t count = 0;
        for (const char* list : Lists) {
            count += theirs[list].size();
        }
        EXPECT_GE(count, 2u) << email;
    }
}

// The same seed read on another day. From 28 February 2024 three days on pass 29 February and end
// on 2 March, and five days back give 23 February. The day is set anew after SetUp, and the answer
// must follow it.
TEST_F(ServiceTickets, TheDatesFollowTheServicesDay) {
    service.SetToday("2024-02-28");
    const Json answer = Tickets();
    EXPECT_EQ((*FindTicket(answer, 70001))["TicketExpiration"], "2024-02-28T23:59:00");
    EXPECT_EQ((*FindTicket(answer, 70004))["ReservationStartTime"], "2024-03-02T19:00:00");
    EXPECT_EQ((*FindTicket(answer, 70011))["ScanDateTime"], "2024-02-23T10:12:00");
}

// Runs the operations through two kinds of refusal. A body that can be read is answered with a
// ResponseCode: 4 for an e-mail without an account, 5 when the account id or token is not the
// caller's, 30 for a barcode that is not one of the caller's tickets. An unreadable body gets 400,
// and the wrong code in the address 401.
TEST_F(ServiceTickets, EveryOperationChecksTheKeyAndThatTheAccountIsTheCallers) {
    struct Case {
        const char* Name;
        std::string Operation;
        Json Body;
        int Code;
    };
    // The row with spaces and capitals in the e-mail expects 0: the address is trimmed and
    // compared without case. A missing AccountId counts as one that is not the caller's, code 5,
    // and not as an unreadable body.
    const Case cases[] = {
        {"tickets: unknown e-mail",
         "GetMyAccountTickets",
         {{"Email", "nobody@mail.example"}, {"AccountId", MayaId}},
         4},
        {"tickets: another account's id",
         "GetMyAccountTickets",
         {{"Email", Maya}, {"AccountId", LucasId}},
         5},
        {"tickets: no id", "GetMyAccountTickets", {{"Email", Maya}}, 5},
        {"tickets: e-mail as typed",
         "GetMyAccountTickets",
         {{"Email", " Maya.Okafor@MAIL.example "}, {"AccountId", MayaId}},
         0},
        {"issue: another account's id",
         "IssueAccountTickets",
         {{"Email", Maya}, {"AccountId", LucasId}, {"IssueRequests", Json::array({Request(60001)})}},
         5},
        {"issue: unknown e-mail",
         "IssueAccountTickets",
         {{"Email", "nobody@mail.example"},
          {"AccountId", MayaId},
          {"IssueRequests", Json::array({Request(60001)})}},
         4},
        {"scan check: unknown e-mail",
         "CheckIfTicketHasBeenScanned",
         {{"Email", ""}, {"VisualId", "QVT700010042"}},
         4},
        {"scan check: another account's ticket",
         "CheckIfTicketHasBeenScanned",
         {{"Email", Lucas}, {"VisualId", "QVT700010042"}},
         30},
        {"barcodes: no token", "GetBarcodeBySku", {{"Email", Maya}, {"SKUs", {"CAFE-10"}}}, 5},
        {"barcodes: a made-up token",
         "GetBarcodeBySku",
         {{"Email", Maya},
          {"AccountToken", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"},
          {"SKUs", {"CAFE-10"}}},
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Json answer = app.Call(c.Operation, c.Body);
        EXPECT_EQ(answer["ResponseCode"], c.Code);
        // A refused list request still has the five lists, as empty arrays, so a reader of the
        // answer finds the same members as on success.
        if (c.Operation == "GetMyAccountTickets" && c.Code != 0) {
            for (const char* list : Lists) {
                EXPECT_EQ(answer[list], Json::array()) << list;
            }
        }
    }
    // A refused issue issued nothing.
    EXPECT_EQ((*FindTicket(Tickets(), 70006))["BenefitIds"], Json::parse("[60001,60002]"));

    // Bodies the operations cannot read, and callers without the key.
    const std::pair<const char*, const char*> unreadable[] = {
        {"GetMyAccountTickets", R"({"Email":"maya.okafor@mail.example","AccountId":"10001"})"},
        {"GetMyAccountTickets", R"({"Email":"maya.okafor@mail.example","AccountId":1.5})"},
        {"GetMyAccountTickets", "[]"},
        {"IssueAccountTickets",
         R"({"Email":"maya.okafor@mail.example","AccountId":10001,"IssueRequests":[60001]})"},
        {"IssueAccountTickets",
         R"({"Email":"maya.okafor@mail.example","AccountId":10001,"IssueRequests":[{"BenefitId":"60001"}]})"},
        {"CheckIfTicketHasBeenScanned", R"({"Email":"maya.okafor@mail.example","VisualId":7})"},
        {"GetBarcodeBySku", R"({"Email":"maya.okafor@mail.example","SKUs":"CAFE-10"})"},
        {"GetBarcodeBySku", R"({"Email":"maya.okafor@mail.example","SKUs":[10]})"},
    };
    // The wrong type is not converted: a number given as text, a fraction for an id or a text
    // where a list belongs is refused with 400 and an empty body.
    for (const auto& [operation, body] : unreadable) {
        SCOPED_TRACE(body);
        auto result = Post(Api(operation), body);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400);
        EXPECT_EQ(result->body, "");
    }
    for (const char* operation :
         {"GetMyAccountTickets", "CheckIfTicketHasBeenScanned", "IssueAccountTickets", "GetBarcodeBySku"}) {
        SCOPED_TRACE(operation);
        auto result = Post(std::string("/api/") + operation + "?code=" + service.Demo().InitialAccessCode,
                           Json{{"Email", Maya}, {"AccountId", MayaId}}.dump());
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 401);
    }
}

// An end at midnight still covers its whole day: a search from 2 June 00:00 to 2 June 00:00 finds
// the slots at 12:00 and later. The order is by start time and not by type or id, as 80011 of type
// 2 comes between 80005 and 80006 of type 1.
TEST_F(ServiceTickets, TheSlotSearchListsTheAskedTypesAndDaysInStartOrder) {
    auto search = [&](const Json& types, const char* start, const char* end,
                      const std::string& email = Maya) {
        const Json answer = app.Call(
            "GatherAvailableReservations",
            {{"Email", email}, {"ReservationTypeIds", types}, {"StartDate", start}, {"EndDate", end}});
        std::vector<int> ids;
        for (const Json& slot : answer["AvailableReservations"])
            ids.push_back(slot["ReservationId"]);
        return ids;
    };
    // Today's four, the sold-out and the off-sale ones included: the app bounds and drops them.
    EXPECT_EQ(search({1}, "2025-06-02T00:00:00", "2025-06-02T00:00:00"),
              (std::vector<int>{80001, 80002, 80003, 80004}));
    EXPECT_EQ(search({2}, "2025-06-02T00:00:00", "2026-06-02T00:00:00"),
              (std::vector<int>{80011, 80012, 80013}));
    EXPECT_EQ(search({1, 2}, "2025-06-03T00:00:00", "2025-06-03T23:59:59"),
              (std::vector<int>{80005, 80011, 80006}));
    EXPECT_TRUE(search({1}, "2025-06-04T00:00:00", "2025-06-04T00:00:00").empty());
    EXPECT_TRUE(search({}, "2025-06-02T00:00:00", "2025-06-09T00:00:00").empty());
    EXPECT_TRUE(search({1}, "2025-06-02T00:00:00", "2025-06-09T00:00:00", "nobody@mail.example").empty());

    const Json answer = app.Call("GatherAvailableReservations", {{"Email", Maya},
                                                                 {"ReservationTypeIds", {1}},
                                                                 {"StartDate", "2025-06-02T00:00:00"},
                                                                 {"EndDate", "2025-06-02T00:00:00"}});
    // Index 1 is 80002, the second of the day's four. Sales end 15 minutes before its start, 11:45
    // for 12:00.
    const Json& soldOut = answer["AvailableReservations"][1];
    EXPECT_EQ(soldOut["Available"], 0);
    EXPECT_EQ(soldOut["StartDateTime"], "2025-06-02T12:00:00");
    EXPECT_EQ(soldOut["OffSaleDateTime"], "2025-06-02T11:45:00");
    EXPECT_EQ(soldOut["CMSData"]["ShowTitle"], "Night Sky Live");

    for (
        const char* body :
        {R"({"Email":"maya.okafor@mail.example","ReservationTypeIds":"1","StartDate":"2025-06-02","EndDate":"2025-06-02"})",
         R"({"Email":"maya.okafor@mail.example","ReservationTypeIds":[1],"StartDate":"June","EndDate":"2025-06-02"})",
         R"({"Email":"maya.okafor@mail.example","ReservationTypeIds":[1.5],"StartDate":"2025-06-02","EndDate":"2025-06-02"})"}) {
        // One member of each body has the wrong form: text for the type list, a word for the date
        // and a fraction for a type.
        auto result = Post(Api("GatherAvailableReservations"), body);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400) << body;
    }
}

// Refused shares are tried first, so the ticket can be shown unsent before a share succeeds. The
// codes tell what failed: 5 and 4 the account, 34 an empty ticket list, 35 a ticket the caller
// cannot share, 36 a destination that cannot be used.
TEST_F(ServiceTickets, SharingChecksTheAccountTheTicketsAndTheDestination) {
    auto share = [&](const Json& ids, const Json& destination, const std::string& email = Maya,
                     int accountId = MayaId) {
        return app.Call("ShareAccountTickets", {{"Email", email},
                                                {"AccountId", accountId},
                                                {"SharedDestination", destination},
                                                {"SharedTicketIds", ids}});
    };
    // Null members are allowed here, unlike an Email of 7, which makes the body unreadable and
    // gets 400 further down.
    const Json email = {{"_firstName", nullptr}, {"PhoneNumber", nullptr}, {"Email", "ana@mail.example"}};
    struct Case {
        const char* Name;
        Json Answer;
        int Code;
    };
    // Each share is sent while the table is built, from top to bottom; the loop below only
    // compares the answers. Maya can share ticket 70005, so it stands in the rows that test the
    // account or the destination. With 70002 beside it the whole request is refused.
    const Case cases[] = {
        {"another account's id", share({70005}, email, Maya, LucasId), 5},
        {"unknown e-mail", share({70005}, email, "nobody@mail.example"), 4},
        {"another account's ticket", share({70005}, email, Lucas, LucasId), 35},
        {"no tickets", share(Json::array(), email), 34},
        {"an entitlement", share({70006}, email), 35},
        {"a used ticket", share({70002}, email), 35},
        {"one of two not shareable", share({70005, 70002}, email), 35},
        {"no destination", share({70005}, Json::object()), 36},
        {"a domain without a dot", share({70005}, {{"Email", "ana@mail"}}), 36},
        {"nine digits", share({70005}, {{"PhoneNumber", "303-555-019"}}), 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Answer["ResponseCode"], c.Code) << c.Answer.dump();
    }
    EXPECT_FALSE((*FindTicket(Tickets(), 70005))["WasSent"]) << "nothing was shared";

    // 70005 is named twice and counts once, with the order of first naming kept. The brackets and
    // dash in the number are accepted: it has ten digits, where 303-555-019 has nine.
    const Json shared = share({70005, 70005, 70001}, {{"PhoneNumber", "(303) 555-0199"}});
    EXPECT_EQ(shared["ResponseCode"], 0) << shared.dump();
    EXPECT_EQ(shared["SharedTicketIds"], Json::parse("[70005,70001]"));
    const Json tickets = Tickets();
    EXPECT_EQ(Ids(tickets["TicketsUsedSent"]), (std::vector<int>{70001, 70005, 70011, 70012}));
    const Json& sent = *FindTicket(tickets, 70005);
    EXPECT_EQ(sent["WasSent"], true);
    EXPECT_EQ(sent["SentToText"], "(303) 555-0199");
    EXPECT_EQ(sent["SentToEmail"], nullptr);
    // The service's clock runs on from 10:00.
    EXPECT_EQ(sent["SentOnDateTime"].get<std::string>().rfind("2025-06-02T10:0", 0), 0u)
        << sent["SentOnDateTime"];
    EXPECT_EQ(share({70005}, email)["ResponseCode"], 35) << "sent already";

    auto outbox = service.Client()->Get("/outbox");
    ASSERT_TRUE(outbox);
    // The first message of the outbox. A share to a phone number is kept as TicketText, with the
    // shared ids joined in Code.
    const Json message = Json::parse(outbox->body)[0];
    EXPECT_EQ(message["Kind"], "TicketText");
    EXPECT_EQ(message["Destination"], "(303) 555-0199");
    EXPECT_EQ(message["Code"], "70005, 70001");

    // The receipt lists the sent tickets among those named.
    auto receipt = service.Client()->Get("/site/ticket-receipt?TicketIds=70005");
    ASSERT_TRUE(receipt && receipt->status == 200);
    EXPECT_NE(receipt->body.find("<td>70005</td><td>Guest Pass</td>"), std::string::npos) << receipt->body;
    receipt = service.Client()->Get("/site/ticket-receipt?TicketIds=70006");
    ASSERT_TRUE(receipt);
    EXPECT_NE(receipt->body.find("No shared ticket has that number."), std::string::npos) << receipt->body;

    for (
        const char* body :
        {R"({"Email":"maya.okafor@mail.example","AccountId":10001,"SharedDestination":"ana@mail.example","SharedTicketIds":[70005]})",
         R"({"Email":"maya.okafor@mail.example","AccountId":10001,"SharedDestination":{"Email":7},"SharedTicketIds":[70005]})",
         R"({"Email":"maya.okafor@mail.example","AccountId":10001,"SharedTicketIds":["70005"]})"}) {
        auto result = Post(Api("ShareAccountTickets"), body);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400) << body;
    }
    for (const char* operation : {"GatherAvailableReservations", "ShareAccountTickets"}) {
        auto result = Post(std::string("/api/") + operation + "?code=" + service.Demo().InitialAccessCode,
                           Json{{"Email", Maya}, {"AccountId", MayaId}}.dump());
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 401) << operation;
    }
}

// Follows entitlement 70006 with benefits 60001 and 60002. Issuing 60001 moves it into a new
// ticket and leaves Qty 1; issuing 60002 removes the entitlement from the lists. A spent benefit
// then answers 31, and an empty request list 33.
TEST_F(ServiceTickets, IssuingSpendsTheBenefitAndGivesTheTicketABarcodeOfItsOwn) {
    Json issued = Issue({Request(60001)});
    EXPECT_EQ(issued["ResponseCode"], 0);
    ASSERT_EQ(issued["IssuedTicketIds"].size(), 1u);
    const int first = issued["IssuedTicketIds"][0];

    Json answer = Tickets();
    const Json* ticket = FindTicket(answer, first);
    ASSERT_TRUE(ticket);
    EXPECT_EQ(Ids(answer["TicketsAvailable"]).back(), first) << "issued tickets join the available list";
    // Copied out as a string, because ticket points into answer and answer is replaced further
    // down.
    const std::string barcode = (*ticket)["Barcode"];
    EXPECT_TRUE(std::regex_match(barcode, std::regex("QVT[0-9]{9}"))) << barcode;
    EXPECT_EQ((*ticket)["TicketTitle"], "Member Guest Admission");
    EXPECT_EQ((*ticket)["BenefitIds"], Json::parse("[60001]"));
    EXPECT_EQ((*ticket)["HasReservationId"], false);
    EXPECT_EQ((*ticket)["Qty"], 1);
    EXPECT_EQ((*ticket)["TicketExpiration"], "2025-08-01T00:00:00") << "the entitlement's";
    const Json& entitlement = *FindTicket(answer, 70006);
    EXPECT_EQ(entitlement["BenefitIds"], Json::parse("[60002]"));
    EXPECT_EQ(entitlement["Qty"], 1);

    // The last benefit spends the entitlement; a spent benefit issues nothing more.
    issued = Issue({Request(60002)});
    EXPECT_EQ(issued["ResponseCode"], 0);
    answer = Tickets();
    EXPECT_EQ(FindTicket(answer, 70006), nullptr);
    const std::string second = (*FindTicket(answer, issued["IssuedTicketIds"][0]))["Barcode"];
    EXPECT_NE(second, barcode);
    for (int spent : {60001, 60002}) {
        EXPECT_EQ(Issue({Request(spent)})["ResponseCode"], 31) << spent;
    }
    // Another account's benefit, an issued ticket's, and none at all.
    EXPECT_EQ(Issue({Request(60010)})["ResponseCode"], 31);
    EXPECT_EQ(Issue({Request(60007)})["ResponseCode"], 31);
    EXPECT_EQ(Issue({})["ResponseCode"], 33);

    // The new ticket is the caller's and can be checked at the door.
    EXPECT_EQ(Scanned(barcode)["ResponseCode"], 0);
    EXPECT_EQ(Scanned(barcode)["WasTicketScanned"], false);

    // Kept across a restart, and the seed gives nothing back.
    service.Stop();
    // The service starts again on the same state. 70006 must stay away, or its two benefits could
    // be issued a second time.
    ASSERT_TRUE(service.Start());
    answer = SignInDriver(service).Call("GetMyAccountTickets", {{"Email", Maya}, {"AccountId", MayaId}});
    EXPECT_EQ(FindTicket(answer, 70006), nullptr);
    ASSERT_TRUE(FindTicket(answer, first));
    EXPECT_EQ((*FindTicket(answer, first))["Barcode"], barcode);
}

// Works with the planetarium entitlement 70009, benefits 60004 and 60005, and a service clock just
// after 10:00. The first issue succeeds, the table then tries refusals, mostly with the benefit
// that is left, and the last two issues show a slot id that names no slot and a slot of the tour's
// type.
TEST_F(ServiceTickets, ReservingTakesAPlaceOfAnOnSaleSlotOfTheEntitlementsType) {
    // 80004: Night Sky Live today at 16:00, on sale until 15:45.
    const int before = Reserved(80004);
    Json issued = Issue({Request(60004, 80004)});
    ASSERT_EQ(issued["ResponseCode"], 0) << issued.dump();
    // Compared with the number read before the issue, so the seed's own count of places taken does
    // not matter.
    EXPECT_EQ(Reserved(80004), before + 1);
    const Json answer = Tickets();
    const Json& ticket = *FindTicket(answer, issued["IssuedTicketIds"][0]);
    EXPECT_EQ(ticket["HasReservationId"], true);
    EXPECT_EQ(ticket["ReservationId"], 80004);
    EXPECT_EQ(ticket["ReservationStartTime"], "2025-06-02T16:00:00");
    EXPECT_EQ(ticket["TicketExpiration"], "2025-06-02T16:45:00");
    // The entitlement 70009 has true here and the ticket issued from it false, since the slot is
    // now chosen.
    EXPECT_EQ(ticket["RequiresReservation"], false);
    EXPECT_EQ(ticket["CMSData"]["ShowTitle"], "Night Sky Live");
    EXPECT_EQ(ticket["CMSData"]["ReservationId"], 80004);
    EXPECT_EQ((*FindTicket(answer, 70009))["BenefitIds"], Json::parse("[60005]"));

    struct Case {
        const char* Name;
        std::vector<Json> Requests;
    };
    // 60005 and 60006 are still unspent, so these refusals come from the slot; a spent benefit
    // would answer 31 instead of 32. At 10:00 slot 80001 has been off sale for 15 minutes.
    const Case refused[] = {
        {"no slot for an entitlement that needs one", {Request(60005)}},
        {"a slot that is no slot", {Request(60005, 12345)}},
        {"sold out (12:00)", {Request(60005, 80002)}},
        {"off sale since 9:45 (10:00)", {Request(60005, 80001)}},
        {"another type (a tour with a planetarium slot)", {Request(60006, 80004)}},
        // All or none: the first would go, the second cannot.
        {"one of two", {Request(60005, 80004), Request(60006, 80004)}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.Name);
        issued = Issue(c.Requests);
        EXPECT_EQ(issued["ResponseCode"], 32);
        EXPECT_EQ(issued["IssuedTicketIds"], Json::array());
    }
    // In the last row 60005 with 80004 could have been issued alone. The unchanged count and 60005
    // still listed below show that nothing of the request was kept.
    EXPECT_EQ(Reserved(80004), before + 1);
    EXPECT_EQ(Reserved(80002), 40);
    EXPECT_EQ((*FindTicket(Tickets(), 70009))["BenefitIds"], Json::parse("[60005]"));

    // An entitlement that needs no slot takes the id it is sent as a slot when it is one, and is issued
    // without one when the id names none (the app may send the entitlement's own id there).
    issued = Issue({Request(60003, 70007)});
    // 70007 is the id of a ticket and no slot, so it is ignored here, while 12345 was refused
    // above for a benefit that needs a slot.
    ASSERT_EQ(issued["ResponseCode"], 0);
    EXPECT_EQ((*FindTicket(Tickets(), issued["IssuedTicketIds"][0]))["HasReservationId"], false);

    // The tour's slot tomorrow.
    issued = Issue({Request(60006, 80011)});
    ASSERT_EQ(issued["ResponseCode"], 0);
    EXPECT_EQ(Reserved(80011), 1);
}

// A scan at the door goes to /admin/scan and the app's check is a separate operation, so the test
// proves that both work on the same stored ticket.
TEST_F(ServiceTickets, ADoorScanMarksTheTicketUsedAndTheCheckSeesIt) {
    EXPECT_EQ(Scanned("QVT700020057")["WasTicketScanned"], true);
    EXPECT_EQ(Scanned("QVT700010042")["WasTicketScanned"], false);
    // The same code 30 as for another account's ticket, so the answer does not tell the two apart.
    EXPECT_EQ(Scanned("QVT999999999")["ResponseCode"], 30);

    auto scan = Scan("QVT700010042", "North Gate");
    ASSERT_TRUE(scan);
    ASSERT_EQ(scan->status, 200) << scan->body;
    const Json door = Json::parse(scan->body);
    EXPECT_EQ(door["TicketId"], 70001);
    EXPECT_EQ(door["ScannedVenue"], "North Gate");
    // Thirteen characters are the date and the hour; minutes are left out because the clock runs
    // on during the test.
    EXPECT_EQ(door["ScanDateTime"].get<std::string>().substr(0, 13), "2025-06-02T10");

    const Json check = Scanned("QVT700010042");
    EXPECT_EQ(check["ResponseCode"], 0);
    EXPECT_EQ(check["WasTicketScanned"], true);
    const Json answer = Tickets();
    const Json& ticket = *FindTicket(answer, 70001);
    EXPECT_EQ(ticket["WasScanned"], true);
    EXPECT_EQ(ticket["ScannedVenue"], "North Gate");

    // Used once only; a barcode of no ticket; a body it cannot take; the venue by default.
    scan = Scan("QVT700010042");
    ASSERT_TRUE(scan);
    // The second scan names no venue. The answer is 409 with North Gate, the venue of the first
    // scan, so the default has not written over it.
    EXPECT_EQ(scan->status, 409);
    EXPECT_EQ(Json::parse(scan->body)["ScannedVenue"], "North Gate");
    scan = Scan("QVT000000000");
    ASSERT_TRUE(scan);
    EXPECT_EQ(scan->status, 404);
    scan = Post("/admin/scan", R"({"Barcode":7})");
    ASSERT_TRUE(scan);
    EXPECT_EQ(scan->status, 400);
    scan = Scan("QVT700400187");
    ASSERT_TRUE(scan);
    EXPECT_EQ(Json::parse(scan->body)["ScannedVenue"], "Main Entrance");

    // The log names tickets by id, never by barcode.
    bool logged = false;
    for (const std::string& line : service.LogLines()) {
        logged |= line == "Door: ticket 70001 scanned at North Gate";
        // This is the start of the barcode QVT700010042 used for the logged scan, so a line that
        // carried it would be found.
        EXPECT_EQ(line.find("QVT7000"), std::string::npos) << line;
    }
    EXPECT_TRUE(logged);
}

TEST_F(ServiceTickets, ProductCodesNeedTheAccountsTokenAndLeaveUnknownSkusOut) {
    const Json signedIn = app.SignIn(Maya);
    const std::string token = signedIn["Accounts"][0]["Token"];
    // The SKUs are matched without case and answered in their stored spelling, in the order asked:
    // shop-15 comes back as SHOP-15, before CAFE-10. NO-SUCH-SKU is left out without an error, so
    // the answer can be shorter than the request.
    const Json answer =
        app.Call("GetBarcodeBySku",
                 {{"Email", Maya}, {"AccountToken", token}, {"SKUs", {"shop-15", "NO-SUCH-SKU", "CAFE-10"}}});
    EXPECT_EQ(Keys(answer), (std::vector<std::string>{"ResponseCode", "ResponseMessage", "Barcodes"}));
    EXPECT_EQ(answer["ResponseCode"], 0);
    EXPECT_EQ(answer["Barcodes"], Json::parse(R"([{"Barcode":"QVD-SHOP-15-9025","SKU":"SHOP-15"},)"
                                              R"({"Barcode":"QVD-CAFE-10-4471","SKU":"CAFE-10"}])"));
    // Another account's token is not Maya's.
    const std::string lucasToken = app.SignIn(Lucas)["Accounts"][0]["Token"];
    // The token is a real one but belongs to Lucas, so it gets the same code 5 as a made-up one.
    EXPECT_EQ(
        app.Call("GetBarcodeBySku",
                 {{"Email", Maya}, {"AccountToken", lucasToken}, {"SKUs", {"CAFE-10"}}})["ResponseCode"],
        5);
    EXPECT_EQ(app.Call("GetBarcodeBySku",
                       {{"Email", Maya}, {"AccountToken", token}, {"SKUs", Json::array()}})["Barcodes"],
              Json::array());
}

// Arms a fault for one operation at a time and checks that the next call of it fails. A fault is
// used up by that call: GetMyAccountTickets was armed first, yet Tickets reads the lists normally
// at the end.
TEST_F(ServiceTickets, TheFaultSwitchboardReachesTheTicketOperations) {
    for (const char* operation :
         {"GetMyAccountTickets", "CheckIfTicketHasBeenScanned", "IssueAccountTickets", "GetBarcodeBySku"}) {
        SCOPED_TRACE(operation);
        auto armed = Post("/admin/faults", Json{{"Operation", operation}, {"Fault", "500"}}.dump());
        ASSERT_TRUE(armed && armed->status == 200);
        // One body serves the four operations. Its IssueRequests could be carried out, so without
        // the fault benefit 60001 would be spent.
        auto result = Post(
            Api(operation),
            Json{{"Email", Maya}, {"AccountId", MayaId}, {"IssueRequests", Json::array({Request(60001)})}}
                .dump());
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 500);
    }
    // The failed issue spent nothing.
    EXPECT_EQ((*FindTicket(Tickets(), 70006))["BenefitIds"], Json::parse("[60001,60002]"));
}

} // namespace
} // namespace Zorva::Testing
