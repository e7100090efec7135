/*
 * Covers the ticket records: how they are read from and written to JSON, what a new one holds, and
 * the values worked out from them for display, sharing and logging. Two sample tickets, one issued
 * and one entitlement full of nulls, are combined into a full answer that the round-trip and
 * digest tests share. Other tests use short texts that carry just the members they need. Many
 * checks compare written JSON as text, so member order, nulls and date forms are part of what is
 * held fixed.
 */
#include "entities/tickets/AccountIssueTicketRequestEntity.h"
#include "entities/tickets/AccountIssueTicketResponseEntity.h"
#include "entities/tickets/AccountTicketsResponseEntity.h"
#include "entities/tickets/AvailableReservationsResponseEntity.h"
#include "entities/tickets/BarcodeBySkuServiceEntity.h"
#include "entities/tickets/CMSKeyLabel.h"
#include "entities/tickets/HasTicketBeenScannedEntity.h"
#include "entities/tickets/ShareTicketResponseEntity.h"
#include "entities/tickets/SharedTicketDestinationEntity.h"
#include "entities/tickets/TicketPresentation.h"
#include "platform/json/Json.h"
#include "platform/json/ParameterDictionary.h"
#include "tests/support/ReadRecord.h"

#include <gtest/gtest.h>

namespace Zorva {
namespace {

using Testing::Read;

// An issued, reserved ticket with content, then an entitlement with nulls wherever the service
// may send them, in every list of the answer.
const char* IssuedTicketJson =
    R"({"Barcode":"QV4821395021","TicketTitle":"Planetarium Show","WasNotIssued":false,"WasScanned":true,)"
    R"("WasSent":false,"Scannable":true,"RequiresReservation":true,"ReservationTypeId":1,"SKU":"TKT-PLAN",)"
    R"("TicketId":70012,"TicketExpiration":"2025-06-02T14:45:00","ReservationStartTime":"2025-06-02T14:00:00",)"
    R"("ScanDateTime":"2025-06-02T13:52:10Z","SentToEmail":null,"SentToText":null,)"
    R"("ScannedVenue":"Planetarium","SentOnDateTime":null,"SentTicketToken":null,"SelectDate":true,)"
    R"("HasReservationId":true,"ReservationId":80003,"Qty":1,"BenefitIds":[60011],)"
    R"("PossibleSingleUseVenuesForUse":"3","PossibleMultiUseVenuesForUse":"",)"
    R"("CMSData":{"ShowReferenceId":90001,"ReservationTypeId":1,"ReservationId":80003,)"
    R"("ShowTitle":"Night Sky Live","FullDescription":"A tour of tonight's sky.",)"
    R"("ThumbnailImage":"https://127.0.0.1:47443/media/show-90001-thumb.png",)"
    R"("FullSizeImage":"https://127.0.0.1:47443/media/show-90001.png","ShortDescription":null,)"
    R"("Video":null,"ShowSubtitle":"Live in the dome","AgeRange":"All ages",)"
    R"("AvailabilityDates":"Daily","Duration":"45 minutes"}})";

// This ticket has no barcode and is marked WasNotIssued, and its quantity of 2 goes with two
// benefit ids. Its optional numbers and dates are null, which must read as "no value" and not as 0
// or a smallest date.
const char* EntitlementJson =
    R"({"Barcode":null,"TicketTitle":"Member Guest Pass","WasNotIssued":true,"WasScanned":false,)"
    R"("WasSent":false,"Scannable":true,"RequiresReservation":false,"ReservationTypeId":null,"SKU":null,)"
    R"("TicketId":70002,"TicketExpiration":null,"ReservationStartTime":null,"ScanDateTime":null,)"
    R"("SentToEmail":null,"SentToText":null,"ScannedVenue":null,"SentOnDateTime":null,)"
    R"("SentTicketToken":null,"SelectDate":false,"HasReservationId":false,"ReservationId":null,"Qty":2,)"
    R"("BenefitIds":[60001,60002],"PossibleSingleUseVenuesForUse":null,"PossibleMultiUseVenuesForUse":null,)"
    R"("CMSData":null})";

// Builds an answer with 2 available, 0 reservable, 1 in use, 0 used or sent and 1 history ticket.
// In the available list the entitlement is at index 0 and the issued ticket at index 1; the tests
// index by that order, and the digest test expects these counts.
std::string AnswerJson() {
    return std::string(R"({"ResponseCode":0,"ResponseMessage":null,"TicketsAvailable":[)") + EntitlementJson +
           "," + IssuedTicketJson + R"(],"TicketsReservable":[],"TicketsInUse":[)" + IssuedTicketJson +
           R"(],"TicketsUsedSent":[],"TicketHistory":[)" + EntitlementJson + "]}";
}

// Compares the whole text at the end, but checks single members first, because a matching text
// alone would not show that values landed in the right members with the right types.
TEST(TicketRecordsTest, TheAnswerRoundTripsToTheSameTextNullsIncluded) {
    const std::string text = AnswerJson();
    auto answer = Read<AccountTicketsResponseEntity>(text);
    ASSERT_EQ(answer.TicketsAvailable.size(), 2u);
    ASSERT_EQ(answer.TicketsInUse.size(), 1u);
    EXPECT_TRUE(answer.TicketsReservable.empty());
    EXPECT_TRUE(answer.ResponseMessage.IsNull());

    // List elements are pointers, so this reference and the one below are valid just as long as
    // answer keeps its lists unchanged.
    const AccountTicketItemEntity& entitlement = *answer.TicketsAvailable[0];
    EXPECT_TRUE(entitlement.Barcode.IsNull());
    EXPECT_FALSE(entitlement.ReservationTypeId.has_value());
    EXPECT_FALSE(entitlement.TicketExpiration.has_value());
    // The extra parentheses keep the comma inside the braces from being taken by the preprocessor
    // as a separator between macro arguments.
    EXPECT_EQ(entitlement.BenefitIds, (std::vector<int>{60001, 60002}));
    EXPECT_EQ(entitlement.CMSData, nullptr);

    const AccountTicketItemEntity& issued = *answer.TicketsAvailable[1];
    EXPECT_EQ(issued.Barcode, "QV4821395021");
    EXPECT_EQ(issued.ReservationTypeId, 1);
    EXPECT_EQ(issued.TicketExpiration, DateTime(2025, 6, 2, 14, 45, 0));
    // A date-time text without a zone suffix reads as Unspecified. The scan time ends in "Z" and
    // reads as Utc. The kind has to be kept, since it decides whether the "Z" appears again when
    // the record is written.
    EXPECT_EQ(issued.ReservationStartTime->Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(issued.ScanDateTime->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(issued.ReservationId, 80003);
    EXPECT_TRUE(issued.SentToEmail.IsNull());
    // The single-use venues hold "3" and the multi-use venues an empty text. Empty must not turn
    // into null, as the entitlement has real nulls in the same members.
    EXPECT_EQ(issued.PossibleMultiUseVenuesForUse, "");
    ASSERT_TRUE(issued.CMSData);
    EXPECT_EQ(issued.CMSData->ShowTitle, "Night Sky Live");
    EXPECT_TRUE(issued.CMSData->Video.IsNull());
    EXPECT_EQ(issued.CMSData->Duration, "45 minutes");

    EXPECT_EQ(ToJson(answer), text);
    // The form kept in the preferences is the same text.
    AccountTicketsResponseEntity kept;
    // Writes the answer through the codec and reads the result into a second record, without
    // calling ToJson or FromJson in between.
    ASSERT_TRUE(JsonCodec<AccountTicketsResponseEntity>::Read(
        JsonCodec<AccountTicketsResponseEntity>::Write(answer), kept));
    EXPECT_EQ(ToJson(kept), text);
}

// Fixes the starting state of new records: empty lists, null strings and pointers, false flags and
// zero numbers. It also fixes the order in which members are written, so adding or moving a member
// means changing the text here.
TEST(TicketRecordsTest, NewRecordsStartWithEmptyListsAndNulls) {
    EXPECT_EQ(ToJson(AccountTicketsResponseEntity{}),
              R"({"ResponseCode":0,"ResponseMessage":null,"TicketsAvailable":[],"TicketsReservable":[],)"
              R"("TicketsInUse":[],"TicketsUsedSent":[],"TicketHistory":[]})");
    // Plain and optional numbers differ in their start: TicketId and Qty are 0, while
    // ReservationTypeId and ReservationId have no value and are written as null.
    EXPECT_EQ(
        ToJson(AccountTicketItemEntity{}),
        R"({"Barcode":null,"TicketTitle":null,"WasNotIssued":false,"WasScanned":false,"WasSent":false,)"
        R"("Scannable":false,"RequiresReservation":false,"ReservationTypeId":null,"SKU":null,"TicketId":0,)"
        R"("TicketExpiration":null,"ReservationStartTime":null,"ScanDateTime":null,"SentToEmail":null,)"
        R"("SentToText":null,"ScannedVenue":null,"SentOnDateTime":null,"SentTicketToken":null,)"
        R"("SelectDate":false,"HasReservationId":false,"ReservationId":null,"Qty":0,"BenefitIds":[],)"
        R"("PossibleSingleUseVenuesForUse":null,"PossibleMultiUseVenuesForUse":null,"CMSData":null})");
    EXPECT_EQ(ToJson(HasTicketBeenScannedEntity{}), R"({"ResponseCode":0,"WasTicketScanned":false})");
    // This record has no members to write, so any object reads into it and it comes out as an
    // empty object.
    EXPECT_EQ(ToJson(AccountIssueTicketResponseEntity{}), "{}");
    EXPECT_EQ(ToJson(BarcodeBySkuServiceEntity{}),
              R"({"ResponseCode":0,"ResponseMessage":null,"Barcodes":[]})");
    EXPECT_EQ(ToJson(AvailableReservationsResponseEntity{}), R"({"AvailableReservations":[]})");
    EXPECT_EQ(ToJson(ShareTicketResponseEntity{}), R"({"ResponseCode":0,"ResponseMessage":null})");
    // The ids in the content record are plain numbers that start at 0, unlike the ticket's own
    // optional ReservationTypeId and ReservationId, which start as null.
    EXPECT_EQ(
        ToJson(CmsDataEntity{}),
        R"({"ShowReferenceId":0,"ReservationTypeId":0,"ReservationId":0,"ShowTitle":null,)"
        R"("FullDescription":null,"ThumbnailImage":null,"FullSizeImage":null,"ShortDescription":null,)"
        R"("Video":null,"ShowSubtitle":null,"AgeRange":null,"AvailabilityDates":null,"Duration":null})");
}

TEST(TicketRecordsTest, ReadsLeniently) {
    // Numbers and bools as text, other letter cases, unknown and missing members, empty texts for
    // optional values, nulls for lists and records.
    auto ticket = Read<AccountTicketItemEntity>(
        R"({"ticketid":"70044","BARCODE":"QV1","wasScanned":1,"Scannable":"true","Qty":" 3 ",)"
        R"("ReservationTypeId":"","ReservationId":"80007","TicketExpiration":"6/30/2025",)"
        R"("ScanDateTime":"","BenefitIds":null,"CMSData":{"showtitle":"Fossils","Extra":[1,{"x":2}]},)"
        R"("Venue":{"Name":"North Hall"},"SKU":12345})");
    // The member came as "ticketid" with the text "70044": names match without regard to letter
    // case, and digits in quotes are taken as a number.
    EXPECT_EQ(ticket.TicketId, 70044);
    EXPECT_EQ(ticket.Barcode, "QV1");
    EXPECT_TRUE(ticket.WasScanned);
    EXPECT_TRUE(ticket.Scannable);
    // The received text was " 3 ", so spaces around a number in quotes are allowed.
    EXPECT_EQ(ticket.Qty, 3);
    // An empty text gives an optional number no value. It must not become 0, which would look like
    // a real type id.
    EXPECT_FALSE(ticket.ReservationTypeId.has_value());
    EXPECT_EQ(ticket.ReservationId, 80007);
    // The slash form "6/30/2025" is read month first, and without a time of day it means midnight.
    EXPECT_EQ(ticket.TicketExpiration, DateTime(2025, 6, 30));
    EXPECT_FALSE(ticket.ScanDateTime.has_value());
    EXPECT_TRUE(ticket.BenefitIds.empty());
    ASSERT_TRUE(ticket.CMSData);
    EXPECT_EQ(ticket.CMSData->ShowTitle, "Fossils");
    // Leniency works the other way too: the bare number 12345 becomes text in a string member.
    EXPECT_EQ(ticket.SKU, "12345");
    EXPECT_TRUE(ticket.TicketTitle.IsNull());

    // Lists may be null, and so may their elements: those stay null for the readers to skip.
    auto answer = Read<AccountTicketsResponseEntity>(
        R"({"TicketsAvailable":null,"TicketsInUse":[null,{"TicketId":5}],"ResponseCode":"3"})");
    EXPECT_EQ(answer.ResponseCode, 3);
    EXPECT_TRUE(answer.TicketsAvailable.empty());
    ASSERT_EQ(answer.TicketsInUse.size(), 2u);
    // The null keeps its place in the list, so the real ticket stays at index 1. Loops over these
    // lists must check each pointer before using it.
    EXPECT_EQ(answer.TicketsInUse[0], nullptr);
    EXPECT_EQ(answer.TicketsInUse[1]->TicketId, 5);
    // The second ticket got just a TicketId, so its text begins with a null Barcode. Finding the
    // two side by side shows that the null element is written back and not dropped.
    EXPECT_NE(ToJson(answer).find(R"("TicketsInUse":[null,{"Barcode":null)"), std::string::npos);

    // What no reader of a member takes fails the whole record and leaves the target alone.
    AccountTicketItemEntity untouched;
    // The 9 is a marker. A read that filled the target step by step, or reset it before failing,
    // would replace it.
    untouched.TicketId = 9;
    // The bad texts are a fraction for a whole number, a word for a number, an object for a list,
    // a word for a date, an array for a nested record, and an array in place of the ticket itself.
    for (const char* bad : {R"({"TicketId":1.5})", R"({"Qty":"many"})", R"({"BenefitIds":{"a":1}})",
                            R"({"TicketExpiration":"soon"})", R"({"CMSData":[]})", "[]"}) {
        EXPECT_FALSE(FromJson(bad, untouched)) << bad;
        EXPECT_EQ(untouched.TicketId, 9) << bad;
    }
}

TEST(TicketRecordsTest, SmallRecordsOfTheTicketOperations) {
    // Requests made without a slot send 0 for it.
    std::vector<AccountIssueTicketRequestEntity> requests(2);
    requests[0].BenefitId = 60001;
    requests[1].BenefitId = 60002;
    requests[1].ReservationId = 80004;
    ParameterDictionary parameters;
    parameters.Set("Email", std::string("maya.okafor@mail.example"));
    parameters.Set("AccountId", 10001);
    parameters.Set("IssueRequests", requests);
    // Parameters are written in the order they were set, and the vector of records becomes a JSON
    // array inside the same object.
    EXPECT_EQ(parameters.ToJson(),
              R"({"Email":"maya.okafor@mail.example","AccountId":10001,"IssueRequests":)"
              R"([{"BenefitId":60001,"ReservationId":0},{"BenefitId":60002,"ReservationId":80004}]})");

    // The issue answer reads from any object.
    EXPECT_EQ(
        ToJson(Read<AccountIssueTicketResponseEntity>(R"({"ResponseCode":0,"ResponseMessage":"Issued 1"})")),
        "{}");

    auto scanned = Read<HasTicketBeenScannedEntity>(R"({"ResponseCode":0,"WasTicketScanned":true})");
    EXPECT_TRUE(scanned.WasTicketScanned);

    const char* barcodes =
        R"({"ResponseCode":0,"ResponseMessage":"2 found","Barcodes":)"
        R"([{"Barcode":"4006381333931","SKU":"CAFE-10"},{"Barcode":null,"SKU":"SHOP-15"}]})";
    auto found = Read<BarcodeBySkuServiceEntity>(barcodes);
    ASSERT_EQ(found.Barcodes.size(), 2u);
    EXPECT_EQ(found.Barcodes[0].SKU, "CAFE-10");
    // A SKU may come back without a barcode. The entry stays in the list with a null, so code that
    // shows barcodes has to test for it.
    EXPECT_TRUE(found.Barcodes[1].Barcode.IsNull());
    EXPECT_EQ(ToJson(found), barcodes);

    // Content labels use lower-case names.
    const char* labels = R"([{"key":"badge-fossil","label":"Fossil Finder"},{"key":null,"label":""}])";
    auto pairs = Read<std::vector<CMSKeyLabel>>(labels);
    ASSERT_EQ(pairs.size(), 2u);
    // The members themselves are lower case because their names are the JSON names; the text
    // comparison below would fail if they were written as "Key" and "Label".
    EXPECT_EQ(pairs[0].key, "badge-fossil");
    EXPECT_EQ(pairs[0].label, "Fossil Finder");
    EXPECT_EQ(ToJson(pairs), labels);
}

// Reads one reservation slot and writes it back unchanged, then looks at the list of times that is
// filled later by the app and arrives empty in this sample.
TEST(TicketRecordsTest, ReservationSlotsRoundTrip) {
    const char* text =
        R"({"AvailableReservations":[{"ReservationId":80001,"ReservationTypeId":1,"ShowReferenceId":90001,)"
        R"("ShowName":"Night Sky Live","StartDateTime":"2025-06-02T10:00:00","EndDateTime":"2025-06-02T10:45:00",)"
        R"("OnSaleStartDateTime":"2025-05-03T00:00:00","OffSaleDateTime":"2025-06-02T09:45:00","Available":18,)"
        R"("CMSData":null,"ListOfReservationIdsAndTimes":[]}]})";
    auto slots = Read<AvailableReservationsResponseEntity>(text);
    ASSERT_EQ(slots.AvailableReservations.size(), 1u);
    const AvailableReservationEntity& slot = slots.AvailableReservations[0];
    // Sales end at 09:45, fifteen minutes before the slot's 10:00 start. The slot has several
    // date-times close together, and this value tells OffSaleDateTime apart from its neighbours.
    EXPECT_EQ(slot.OffSaleDateTime, DateTime(2025, 6, 2, 9, 45, 0));
    EXPECT_EQ(slot.Available, 18);
    EXPECT_EQ(ToJson(slots), text);
    // A slot the app has folded carries its show's times.
    AvailableReservationEntity folded = slot;
    folded.ListOfReservationIdsAndTimes.push_back({80002, DateTime(2025, 6, 2, 12, 0, 0)});
    // Searching for one fragment is enough, since the full text of the slot was compared above.
    // The added time is noon without a zone and is written without a suffix.
    EXPECT_NE(ToJson(folded).find(R"("ListOfReservationIdsAndTimes":[{"ReservationId":80002,)"
                                  R"("StartDateTime":"2025-06-02T12:00:00"}])"),
              std::string::npos);
    // Times that are not nullable start at the smallest date-time.
    EXPECT_NE(ToJson(AvailableReservationEntity{}).find(R"("StartDateTime":"0001-01-01T00:00:00")"),
              std::string::npos);
}

// The joined name is the first name, one space and the last name, with null counting as empty. Two
// nulls give " ", a first name alone gives "Ana ", and both give "Ana Ferreira". The name setters
// trim; the contact details are plain members and are kept as typed.
TEST(TicketRecordsTest, ShareDestinationsKeepTheirNamesTrimmedAndWriteTheJoinedName) {
    SharedTicketDestinationEntity typed;
    typed.Email = "friend@mail.example";
    // Both names appear twice in the text, once under the underscore names and once under the
    // plain ones, and FullName is worked out while writing.
    EXPECT_EQ(ToJson(typed),
              R"({"_firstName":null,"_lastName":null,"PhoneNumber":null,)"
              R"("Email":"friend@mail.example","FirstName":null,"LastName":null,"FullName":" "})");

    SharedTicketDestinationEntity contact;
    contact.SetFirstName(" Ana\t");
    contact.SetLastName("Ferreira ");
    contact.PhoneNumber = " 952 555 0188";
    EXPECT_EQ(contact.FirstName(), "Ana");
    EXPECT_EQ(contact.FullName(), "Ana Ferreira");
    // The phone number keeps its leading space because it was assigned directly, while the names
    // lost the space and the tab in their setters.
    EXPECT_EQ(ToJson(contact),
              R"({"_firstName":"Ana","_lastName":"Ferreira","PhoneNumber":" 952 555 0188",)"
              R"("Email":null,"FirstName":"Ana","LastName":"Ferreira","FullName":"Ana Ferreira"})");
    // Null is accepted and stays null, so it can still be told from an empty name. The space of
    // the joined name remains: "Ana ".
    contact.SetLastName(nullptr);
    EXPECT_TRUE(contact.LastName().IsNull());
    EXPECT_EQ(contact.FullName(), "Ana ");

    // The joined name in received JSON is not read.
    auto read = Read<SharedTicketDestinationEntity>(R"({"_firstName":"Li","FullName":"Someone Else"})");
    // FullName is computed again from the first name that was read, so the "Someone Else" in the
    // text has no effect. A missing last name adds nothing after the space.
    EXPECT_EQ(read.FullName(), "Li ");
}

// Title: when a ticket has content, the content's title is used as it stands, even if empty or
// null; the ticket's own title counts just when there is no content. Date: a reserved ticket shows
// its start time, another ticket its expiration. Neither rule falls back to the other source, so a
// reserved ticket without a start has no date even though it has an expiration.
TEST(TicketPresentationTest, DisplayTitleAndDateFollowTheContentAndTheReservation) {
    const DateTime expiration(2025, 6, 30);
    const DateTime start(2025, 6, 2, 14, 0, 0);
    struct Case {
        const char* Name;
        const char* Json;
        // A nullable string, because the cases must tell an empty content title ("") from a
        // missing one (null).
        NullableString Title;
        std::optional<DateTime> Date;
    };
    const Case cases[] = {
        {"no content: the ticket's title", R"({"TicketTitle":"General Admission"})", "General Admission",
         std::nullopt},
        {"content: its title", R"({"TicketTitle":"General Admission","CMSData":{"ShowTitle":"Fossils"}})",
         "Fossils", std::nullopt},
        {"content with an empty title", R"({"TicketTitle":"General Admission","CMSData":{"ShowTitle":""}})",
         "", std::nullopt},
        {"content without a title", R"({"TicketTitle":"General Admission","CMSData":{}})", nullptr,
         std::nullopt},
        {"null content", R"({"TicketTitle":null,"CMSData":null})", nullptr, std::nullopt},
        {"expiration",
         R"({"TicketExpiration":"2025-06-30T00:00:00","ReservationStartTime":"2025-06-02T14:00:00"})",
         nullptr, expiration},
        {"reserved: the start",
         R"({"HasReservationId":true,"TicketExpiration":"2025-06-30T00:00:00","ReservationStartTime":"2025-06-02T14:00:00"})",
         nullptr, start},
        {"reserved without a start: no date",
         R"({"HasReservationId":true,"TicketExpiration":"2025-06-30T00:00:00"})", nullptr, std::nullopt},
        {"not reserved, no expiration: no date", R"({"ReservationStartTime":"2025-06-02T14:00:00"})", nullptr,
         std::nullopt},
    };
    for (const Case& c : cases) {
        // Adds the case name to failure messages, as the two checks below run on the same lines
        // for each row of the table.
        SCOPED_TRACE(c.Name);
        auto ticket = Read<AccountTicketItemEntity>(c.Json);
        EXPECT_EQ(TicketPresentation::DisplayTitle(ticket), c.Title);
        EXPECT_EQ(TicketPresentation::Date(ticket), c.Date);
    }
}

TEST(TicketRecordsTest, TheLogDigestCountsAndShowsNoBarcodeOrAddress) {
    auto answer = Read<AccountTicketsResponseEntity>(AnswerJson());
    // The sample tickets have no address, so one is put in first. Without it the search for
    // "friend" below would pass whatever the digest printed.
    answer.TicketHistory[0]->SentToEmail = "friend@mail.example";
    const std::string digest = answer.LogDigest();
    // The counts follow AnswerJson, with the list in use named first. One of the two available
    // tickets is marked WasNotIssued, which leaves "1 issued". The wording also changes with the
    // number: "1 ticket" but "0 tickets" and "2 tickets".
    EXPECT_EQ(digest,
              "ResponseCode 0; 1 ticket in use; 2 tickets available (1 issued); 0 tickets reservable; "
              "0 tickets used or sent; 1 item in the history");
    // The barcode is in the answer twice, in the available list and in the list in use, so the
    // digest had the chance to print it from either.
    EXPECT_EQ(digest.find("QV4821395021"), std::string::npos);
    EXPECT_EQ(digest.find("friend"), std::string::npos);
}

} // namespace
} // namespace Zorva
