// Decoding a large service answer (about 1 MB of ticket-like records): our reader straight into
// records, and our parser into a JsonValue tree, each beside nlohmann::json parsing the same text
// into its generic tree. Encoding the records beside nlohmann writing its tree.
#include "platform/json/Json.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <random>

namespace Zorva {
namespace {

// The nested part of a ticket; MakeTicket leaves it out of about one ticket in three. Its strings
// are where quotes, a line break and non-ASCII text enter the data.
struct BenchContent {
    int ShowReferenceId = 0;
    int ReservationTypeId = 0;
    std::string ShowTitle;
    std::string FullDescription;
    std::string ThumbnailImage;
    std::string FullSizeImage;
    std::string ShortDescription;
    std::string AgeRange;
    std::string Duration;

    // Pairs each JSON key with a pointer to the member that holds its value. The result is a tuple
    // because the pointers differ in type from member to member.
    static constexpr auto JsonFields() {
        return std::tuple{Field("ShowReferenceId", &BenchContent::ShowReferenceId),
                          Field("ReservationTypeId", &BenchContent::ReservationTypeId),
                          Field("ShowTitle", &BenchContent::ShowTitle),
                          Field("FullDescription", &BenchContent::FullDescription),
                          Field("ThumbnailImage", &BenchContent::ThumbnailImage),
                          Field("FullSizeImage", &BenchContent::FullSizeImage),
                          Field("ShortDescription", &BenchContent::ShortDescription),
                          Field("AgeRange", &BenchContent::AgeRange),
                          Field("Duration", &BenchContent::Duration)};
    }
};

// One ticket, mixing the kinds of value the reader and writer must handle: strings, flags,
// numbers, dates, a list, values that may be absent and a nested record. MakeTicket leaves some
// members at their defaults, among them WasNotIssued, SentToText, SelectDate and ReservationId.
struct BenchTicket {
    std::string Barcode;
    std::string TicketTitle;
    bool WasNotIssued = false;
    bool WasScanned = false;
    bool WasSent = false;
    bool Scannable = false;
    bool RequiresReservation = false;
    std::optional<int> ReservationTypeId;
    std::string SKU;
    int TicketId = 0;
    std::optional<DateTime> TicketExpiration;
    std::optional<DateTime> ReservationStartTime;
    std::optional<DateTime> ScanDateTime;
    std::string SentToEmail;
    std::string SentToText;
    std::string ScannedVenue;
    std::optional<DateTime> SentOnDateTime;
    std::string SentTicketToken;
    bool SelectDate = false;
    bool HasReservationId = false;
    std::optional<int> ReservationId;
    int Qty = 0;
    std::vector<int> BenefitIds;
    std::string PossibleSingleUseVenuesForUse;
    std::string PossibleMultiUseVenuesForUse;
    // Null when the ticket has no content record. Copies of a ticket share the record it points
    // to.
    std::shared_ptr<BenchContent> CMSData;

    static constexpr auto JsonFields() {
        return std::tuple{Field("Barcode", &BenchTicket::Barcode),
                          Field("TicketTitle", &BenchTicket::TicketTitle),
                          Field("WasNotIssued", &BenchTicket::WasNotIssued),
                          Field("WasScanned", &BenchTicket::WasScanned),
                          Field("WasSent", &BenchTicket::WasSent),
                          Field("Scannable", &BenchTicket::Scannable),
                          Field("RequiresReservation", &BenchTicket::RequiresReservation),
                          Field("ReservationTypeId", &BenchTicket::ReservationTypeId),
                          Field("SKU", &BenchTicket::SKU),
                          Field("TicketId", &BenchTicket::TicketId),
                          Field("TicketExpiration", &BenchTicket::TicketExpiration),
                          Field("ReservationStartTime", &BenchTicket::ReservationStartTime),
                          Field("ScanDateTime", &BenchTicket::ScanDateTime),
                          Field("SentToEmail", &BenchTicket::SentToEmail),
                          Field("SentToText", &BenchTicket::SentToText),
                          Field("ScannedVenue", &BenchTicket::ScannedVenue),
                          Field("SentOnDateTime", &BenchTicket::SentOnDateTime),
                          Field("SentTicketToken", &BenchTicket::SentTicketToken),
                          Field("SelectDate", &BenchTicket::SelectDate),
                          Field("HasReservationId", &BenchTicket::HasReservationId),
                          Field("ReservationId", &BenchTicket::ReservationId),
                          Field("Qty", &BenchTicket::Qty),
                          Field("BenefitIds", &BenchTicket::BenefitIds),
                          Field("PossibleSingleUseVenuesForUse", &BenchTicket::PossibleSingleUseVenuesForUse),
                          Field("PossibleMultiUseVenuesForUse", &BenchTicket::PossibleMultiUseVenuesForUse),
                          Field("CMSData", &BenchTicket::CMSData)};
    }
};

// The whole answer. AnswerText fills the five lists equally, so each holds a fifth of the tickets;
// ResponseCode stays 0.
struct BenchTickets {
    int ResponseCode = 0;
    std::string ResponseMessage;
    std::vector<BenchTicket> TicketsAvailable;
    std::vector<BenchTicket> TicketsReservable;
    std::vector<BenchTicket> TicketsInUse;
    std::vector<BenchTicket> TicketsUsedSent;
    std::vector<BenchTicket> TicketHistory;

    static constexpr auto JsonFields() {
        return std::tuple{Field("ResponseCode", &BenchTickets::ResponseCode),
                          Field("ResponseMessage", &BenchTickets::ResponseMessage),
                          Field("TicketsAvailable", &BenchTickets::TicketsAvailable),
                          Field("TicketsReservable", &BenchTickets::TicketsReservable),
                          Field("TicketsInUse", &BenchTickets::TicketsInUse),
                          Field("TicketsUsedSent", &BenchTickets::TicketsUsedSent),
                          Field("TicketHistory", &BenchTickets::TicketHistory)};
    }
};

// Builds one ticket from the next numbers of the caller's generator. How many it draws depends on
// the flags drawn before, so adding, removing or reordering a draw changes the later tickets too.
// It uses raw mt19937 output with %, whose sequence the standard fixes, while the results of the
// standard distributions may differ between libraries.
BenchTicket MakeTicket(std::mt19937& random, int id) {
    // Takes one draw and copies the chosen string. The list must not be empty, as the draw is
    // taken modulo its size.
    auto pick = [&](std::initializer_list<const char*> options) {
        return std::string(*(options.begin() + random() % options.size()));
    };
    BenchTicket t;
    // About one barcode in four is empty; the others are QV and exactly nine digits, from
    // 100000000 to 999999999.
    t.Barcode = random() % 4 == 0 ? "" : "QV" + std::to_string(100000000 + random() % 900000000);
    t.TicketTitle =
        pick({"General Admission", "Member Guest Pass", "Planetarium: Night Sky", "Dinosaur Hall Tour"});
    t.WasScanned = random() % 3 == 0;
    t.WasSent = random() % 5 == 0;
    t.Scannable = true;
    t.RequiresReservation = random() % 2 == 0;
    if (t.RequiresReservation)
        t.ReservationTypeId = static_cast<int>(random() % 40);
    t.SKU = "SKU-" + std::to_string(random() % 10000);
    t.TicketId = id;
    DateTime base(2025, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    t.TicketExpiration = base.AddMinutes(static_cast<double>(random() % 500000));
    if (t.RequiresReservation)
        t.ReservationStartTime = base.AddMinutes(static_cast<double>(random() % 500000));
    if (t.WasScanned) {
        // The draw is widened before the multiplication: the largest one, 4294967295, becomes
        // 4294967295000, which does not fit in 32 bits.
        t.ScanDateTime = DateTime(base.Ticks() + static_cast<int64_t>(random()) * 1000);
        t.ScannedVenue = pick({"Main Entrance", "North Gate", "Planetarium"});
    }
    if (t.WasSent) {
        t.SentToEmail = "friend" + std::to_string(random() % 1000) + "@example.org";
        t.SentOnDateTime = base.AddDays(static_cast<double>(random() % 300));
        t.SentTicketToken = "tok" + std::to_string(random());
    }
    t.Qty = 1 + static_cast<int>(random() % 4);
    // One benefit per unit of Qty, so the list has one to four entries and is never empty.
    for (int i = 0; i < t.Qty; ++i)
        t.BenefitIds.push_back(static_cast<int>(random() % 100000));
    t.PossibleSingleUseVenuesForUse = "1,2,5";
    if (random() % 3 != 0) {
        auto c = std::make_shared<BenchContent>();
        c->ShowReferenceId = static_cast<int>(random() % 1000);
        c->ReservationTypeId = t.ReservationTypeId.value_or(0);
        c->ShowTitle = t.TicketTitle + " — Special";
        // The quotes and the line break must be escaped in JSON, so writing and reading this text
        // takes more than copying bytes.
        c->FullDescription = "Join us for an unforgettable journey through the \"history\" of our planet. "
                             "Doors open 15 minutes before the show; late entry is not possible.\nAll ages.";
        c->ThumbnailImage =
            "https://cdn.example.org/shows/" + std::to_string(c->ShowReferenceId) + "/thumb.jpg";
        c->FullSizeImage =
            "https://cdn.example.org/shows/" + std::to_string(c->ShowReferenceId) + "/full.jpg";
        c->ShortDescription = "A short trip to the stars.";
        c->AgeRange = "All ages";
        c->Duration = "45 min";
        t.CMSData = c;
    }
    return t;
}

// Builds the answer once, on the first call, and gives every benchmark the same text. Each of them
// calls it before its timed loop, so the building is not measured, and the fixed seed repeats the
// draws in every run.
const std::string& AnswerText() {
    static const std::string text = [] {
        std::mt19937 random(2025);
        BenchTickets all;
        all.ResponseMessage = "OK";
        int id = 1;
        // Each round encodes everything so far to learn its size, then adds 100 tickets, 20 to
        // each list. The text therefore ends at 1000000 bytes or more, past the mark by less than
        // one round's tickets.
        while (ToJson(all).size() < 1'000'000) {
            for (auto* list : {&all.TicketsAvailable, &all.TicketsReservable, &all.TicketsInUse,
                               &all.TicketsUsedSent, &all.TicketHistory}) {
                for (int i = 0; i < 20; ++i)
                    list->push_back(MakeTicket(random, id++));
            }
        }
        return ToJson(all);
    }();
    return text;
}

void DecodeTickets(benchmark::State& state) {
    const std::string& text = AnswerText();
    for (auto _ : state) {
        // A new object each time, so no decode reuses the storage of the one before. Freeing it is
        // timed as well, as freeing the trees is in the two parsers below.
        BenchTickets tickets;
        bool ok = FromJson(text, tickets);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(tickets.TicketHistory.data());
    }
    // Counts bytes of JSON text, as the two parsers below do, so the three can be compared by
    // throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void ParseTree(benchmark::State& state) {
    const std::string& text = AnswerText();
    for (auto _ : state) {
        auto tree = JsonValue::Parse(text);
        benchmark::DoNotOptimize(tree.Ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The reference for both decoding and tree parsing. By default parse throws on malformed text
// instead of returning a flag.
void NlohmannParse(benchmark::State& state) {
    const std::string& text = AnswerText();
    for (auto _ : state) {
        auto tree = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(tree.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The records come from decoding the answer before the loop, so only the writing is timed.
void EncodeTickets(benchmark::State& state) {
    BenchTickets tickets;
    FromJson(AnswerText(), tickets);
    for (auto _ : state) {
        std::string out = ToJson(tickets);
        benchmark::DoNotOptimize(out.data());
    }
    // Counts the length of the answer, not of out, here and in NlohmannDump, so both rates rest on
    // the same number of bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * AnswerText().size()));
}

void NlohmannDump(benchmark::State& state) {
    // The ordered_json type keeps keys in the order they were read, whereas plain json sorts them,
    // so dump writes the members in the order of the answer.
    auto tree = nlohmann::ordered_json::parse(AnswerText());
    for (auto _ : state) {
        std::string out = tree.dump();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * AnswerText().size()));
}

} // namespace

BENCHMARK(DecodeTickets)->Unit(benchmark::kMillisecond);
// NlohmannParse is registered twice, so that DecodeTickets and ParseTree each have a baseline
// under their own name.
BENCHMARK(NlohmannParse)->Name("DecodeTickets_Baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(ParseTree)->Unit(benchmark::kMillisecond);
BENCHMARK(NlohmannParse)->Name("ParseTree_Baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeTickets)->Unit(benchmark::kMillisecond);
BENCHMARK(NlohmannDump)->Name("EncodeTickets_Baseline")->Unit(benchmark::kMillisecond);

} // namespace Zorva
