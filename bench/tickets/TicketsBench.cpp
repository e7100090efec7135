// Decoding the account's tickets: an answer of N tickets (spread over the five lists, as the local
// service writes them) read into the app's records through their codec, as the cloud client does, beside
// nlohmann::json parsing the same text into its generic tree, and beside our own generic parse
// (JsonValue) of it, in the same run.
#include "entities/tickets/AccountTicketsResponseEntity.h"
#include "platform/json/Json.h"

#include <benchmark/benchmark.h>
#include <map>
#include <nlohmann/json.hpp>
#include <random>

namespace Zorva {
namespace {

// id picks the title and must be 0 to 3, as there is no range check.
std::shared_ptr<CmsDataEntity> Show(int id) {
    static const char* const titles[] = {"Night Sky Live", "Behind the Scenes: Conservation Lab",
                                         "Fossils of the Quarry", "Members' Evening: Minerals After Dark"};
    auto show = std::make_shared<CmsDataEntity>();
    show->ShowReferenceId = 90001 + id;
    // Shows 0 and 1 get reservation types 1 and 2; the other two get 0.
    show->ReservationTypeId = id < 2 ? id + 1 : 0;
    show->ShowTitle = titles[id];
    show->FullDescription =
        "Lie back under the planetarium dome while an astronomer guides you from the evening "
        "stars to the edge of the galaxy. Arrive ten minutes early: the doors close when the "
        "show starts.";
    show->ThumbnailImage =
        "https://127.0.0.1:47443/media/show-" + std::to_string(show->ShowReferenceId) + "-thumb.png";
    show->FullSizeImage =
        "https://127.0.0.1:47443/media/show-" + std::to_string(show->ShowReferenceId) + ".png";
    show->ShortDescription = "A guided tour of tonight's sky over Quarry Valley.";
    show->ShowSubtitle = "Live in the dome";
    show->AgeRange = "All ages";
    show->AvailabilityDates = "Daily, 10:00 to 16:00";
    show->Duration = "45 minutes";
    return show;
}

// A ticket of the kind each list holds.
AccountTicketItemEntityPtr MakeTicket(std::mt19937& random, int id, int list) {
    // list is the position in the array AnswerText fills: 0 available, 1 reservable, 2 in use, 3
    // used or sent, 4 history. The draws from random happen in a fixed order, so adding or moving
    // one changes every ticket after it.
    auto t = std::make_shared<AccountTicketItemEntity>();
    // A fixed day instead of the clock keeps the text the same from run to run.
    const DateTime today(2025, 6, 2);
    t->TicketId = 70000 + id;
    t->TicketTitle = list == 1 ? "Planetarium Show" : "General Admission";
    t->Scannable = list != 4 || id % 3 != 0;
    t->SKU = "TKT-GA-ADULT";
    t->Qty = 1;
    // All reservable tickets and the even ids among the available ones are entitlements: id 10 is
    // one, id 5 is not. They carry a quantity and benefit ids but no barcode.
    const bool entitlement = list == 1 || (list == 0 && id % 2 == 0);
    if (entitlement) {
        t->WasNotIssued = true;
        t->Qty = 1 + static_cast<int>(random() % 3);
        // Ids are spaced by 4 and Qty is at most 3, so tickets never share a benefit id: id 10 has
        // 60040 to 60042 at most, and id 11 starts at 60044.
        for (int i = 0; i < t->Qty; ++i)
            t->BenefitIds.push_back(60000 + id * 4 + i);
    } else {
        // The number always has nine digits, 100000000 to 999999999, so barcodes are equally long.
        t->Barcode = "QVT" + std::to_string(100000000 + random() % 900000000);
        t->BenefitIds.push_back(60000 + id * 4);
    }
    if (list == 1) {
        t->RequiresReservation = true;
        t->ReservationTypeId = 1;
        t->SelectDate = id % 2 == 0;
    }
    // Lists 3 and 4 expire 0 to 399 days before today, the others 0 to 89 days after, at 23:54.
    // The cast comes before the minus because random() is unsigned and negating it would wrap to a
    // huge number.
    t->TicketExpiration =
        today.AddDays(list >= 3 ? -static_cast<double>(random() % 400) : random() % 90).AddHours(23.9);
    // Id 15 qualifies, with reservation 80002 (15 % 13 is 2). Only 13 numbers exist, so tickets
    // share reservations. This and the blocks below read TicketExpiration, so it must be set
    // first.
    if (!entitlement && id % 3 == 0) {
        t->HasReservationId = true;
        t->ReservationId = 80000 + id % 13;
        t->ReservationStartTime = t->TicketExpiration->Date().AddHours(14);
    }
    // Every ticket of list 3 was scanned, and the even ids of list 4: id 4 but not id 9. The scan
    // is at 10:12 on the expiry day.
    if (list == 3 || (list == 4 && id % 2 == 0)) {
        t->WasScanned = true;
        t->ScanDateTime = t->TicketExpiration->Date().AddHours(10.2);
        t->ScannedVenue = "Main Entrance";
    }
    if (list == 3 && id % 4 == 0) {
        t->WasSent = true;
        t->SentToEmail = "friend" + std::to_string(id) + "@mail.example";
        t->SentOnDateTime = t->TicketExpiration->AddDays(-12);
    }
    t->PossibleSingleUseVenuesForUse = "Main Entrance";
    // Three tickets in four carry a full show record, which makes up much of the text.
    if (id % 4 != 3)
        t->CMSData = Show(static_cast<int>(random() % 4));
    return t;
}

// The answer text for `count` tickets: a fifth in each list.
const std::string& AnswerText(int count) {
    // Each text is built once per count and kept, so all three benchmarks read identical bytes. A
    // map's entries do not move when others are added, so the returned reference stays valid.
    static std::map<int, std::string> texts;
    auto it = texts.find(count);
    if (it == texts.end()) {
        // The constant seed gives the same sequence, and so the same tickets, in each run.
        std::mt19937 random(2025);
        AccountTicketsResponseEntity answer;
        answer.ResponseMessage = "Tickets found";
        std::vector<AccountTicketItemEntityPtr>* lists[] = {&answer.TicketsAvailable,
                                                            &answer.TicketsReservable, &answer.TicketsInUse,
                                                            &answer.TicketsUsedSent, &answer.TicketHistory};
        // Ids are dealt out in turn: 1,000 tickets put 200 in each list.
        for (int id = 0; id < count; ++id)
            lists[id % 5]->push_back(MakeTicket(random, id, id % 5));
        it = texts.emplace(count, ToJson(answer)).first;
    }
    return it->second;
}

void DecodeAccountTickets(benchmark::State& state) {
    const std::string& text = AnswerText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Starts empty in each pass, so creating the records and freeing them are both part of the
        // time.
        std::shared_ptr<AccountTicketsResponseEntity> answer;
        bool ok = DecodeJson(text, answer);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(answer.get());
    }
    // Total bytes over all passes, from which the library reports throughput; this lets the
    // parsers be compared per byte.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}

void ParseJsonValue(benchmark::State& state) {
    const std::string& text = AnswerText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The tree is destroyed at the end of each pass, so freeing it is timed, as in the other
        // two benchmarks.
        auto tree = JsonValue::Parse(text);
        benchmark::DoNotOptimize(tree.Ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void NlohmannParse(benchmark::State& state) {
    const std::string& text = AnswerText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto tree = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(tree.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK(DecodeAccountTickets)->Arg(1000)->Arg(100)->Unit(benchmark::kMillisecond);
// The one nlohmann function is registered twice, as the baseline of the decoder here and of
// ParseJsonValue below, with the same sizes.
BENCHMARK(NlohmannParse)
    ->Name("DecodeAccountTickets_Baseline")
    ->Arg(1000)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ParseJsonValue)->Arg(1000)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(NlohmannParse)->Name("ParseJsonValue_Baseline")->Arg(1000)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace Zorva
