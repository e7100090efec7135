// The tour cache: one e-content GET per released engagement app, answers merged into "TourData" as
// they arrive, a failed tour kept; the lookups and the badge id rule.
#include "core/ApplicationManagerScript.h"
#include "entities/tours/TourData.h"
#include "platform/json/Json.h"
#include "tests/tours/TourWorld.h"

using namespace Zorva;
using namespace Zorva::Testing;

namespace {

// Adds to the booted app of TourTest what the cache tests need: a view of the tour requests sent,
// a way to fill the cache beforehand, and the lookup by app id.
struct TourCache : TourTest {
    // The addresses the app asked for tours, in order.
    std::vector<std::string> TourRequests() const {
        // Each address is cut from "/api/" on, so the expected texts do not depend on where the
        // local service listens.
        std::vector<std::string> urls;
        for (const HttpRequest& request : http.Sent) {
            if (request.Url.find("/GetTourData/") != std::string::npos)
                urls.push_back(request.Url.substr(request.Url.find("/api/")));
        }
        return urls;
    }

    // Replaces the whole cached list, keeping the given order. Only the id and the description are
    // filled in, so a description still reading as stored shows that no answer has replaced that
    // tour.
    void StoreTours(const std::vector<std::pair<std::string, std::string>>& tours) {
        std::vector<TourData> list;
        for (const auto& [appId, description] : tours) {
            TourData tour;
            tour.AppId = appId;
            tour.AppDescription = description;
            list.push_back(tour);
        }
        Manager().SetPreference("TourData", list);
    }

    std::shared_ptr<TourData> Cached(int appId) { return Controller().GetTourDataItemByAppId(appId); }
};

TEST_F(TourCache, OneRequestPerReleasedAppAndTheirToursCached) {
    GatherTours();
    // 104 is in beta, which an official build does not use.
    auto requests = TourRequests();
    // Requests and cached ids are sorted before comparing, because this test fixes which apps are
    // asked for and not in what order.
    std::sort(requests.begin(), requests.end());
    EXPECT_EQ(requests,
              (std::vector<std::string>{"/api/GetTourData/?appId=101", "/api/GetTourData/?appId=102",
                                        "/api/GetTourData/?appId=103"}));
    auto ids = CachedTourIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"101", "102", "103"}));
    EXPECT_TRUE(log.Contains("GatherTourDataItems for appIDs[101,102,103] from URL "));
    auto elf = Cached(101);
    ASSERT_TRUE(elf);
    EXPECT_EQ(elf->AppIdInt(), 101);
    EXPECT_EQ(elf->TourItems.front().Property("hint1TextSPA").Text().empty(), false);
    ASSERT_TRUE(elf->TourItems.front().QuestionsWithAnswersENG.has_value());
    EXPECT_EQ(elf->TourItems.front().QuestionsWithAnswersENG->front().Find("questionText")->Text(),
              "Which mineral glows under ultraviolet light?");
    auto party = Controller().GetPartyTourItemByAppId(101);
    ASSERT_TRUE(party);
    EXPECT_EQ(party->LocationDescription.Text(), "Elf Party");
    EXPECT_EQ(Controller().GetBadgeIdFromTourItem(*party), 1199);
    EXPECT_FALSE(Cached(104));
    // An absent app id is a lookup that finds nothing, just like the id of an app that was not
    // gathered.
    EXPECT_FALSE(Controller().GetTourDataItemByAppId(std::nullopt));
}

TEST_F(TourCache, AFailedTourKeepsItsCachedCopyAndToursWithoutAnIdGo) {
    StoreTours({{"101", "as cached"},
                {"", "no id"},
                {"102", "as cached"},
                {"999", "retired long ago"},
                {"103", "as cached"}});
    // The first of the three requests to arrive fails.
    Arm("GetTourData", "500");
    GatherTours();
    auto tours = Manager().GetPreference<std::shared_ptr<std::vector<TourData>>>("TourData", nullptr);
    ASSERT_TRUE(tours);
    // Five tours are stored. The one without an id goes, two are replaced by their answers, and
    // the failed one and 999 stay, which makes four again: two old ones, then two refreshed.
    ASSERT_EQ(tours->size(), 4u) << ToJson(*tours);
    // The failed tour keeps its cached copy and its place; the tour of an app no longer released
    // stays; the one without an id is gone; refreshed tours come last, in the order they arrived.
    const TourData& kept = (*tours)[0];
    // The failed tour is at index 0 when the failed request was for 101 or 102, since both stand
    // before 999 in the stored list.
    EXPECT_EQ(kept.AppDescription.Text(), "as cached");
    EXPECT_EQ((*tours)[1].AppId.Text(), "999");
    std::vector<std::string> ids = CachedTourIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"101", "102", "103", "999"}));
    for (size_t i = 2; i < 4; ++i)
        EXPECT_NE((*tours)[i].AppDescription.Text(), "as cached") << (*tours)[i].AppId.Text();
}

TEST_F(TourCache, EachFaultOfTheTourReadLeavesTheCacheUsable) {
    for (const char* fault : {"500", "empty", "invalid-json", "wrong-types", "missing-member", "huge"}) {
        SCOPED_TRACE(fault);
        StoreTours({{"101", "Elf as cached"}, {"102", "States as cached"}, {"103", "Hug-man as cached"}});
        // Three armed calls match the three released apps, so each request of this round meets the
        // fault.
        Arm("GetTourData", fault, 3);
        // The wait inside counts completed reports, so a request that fails must report completion
        // too, or the round times out as a failure.
        GatherTours();
        auto ids = CachedTourIds();
        std::sort(ids.begin(), ids.end());
        // Only the ids are compared: each tour must still be there exactly once, whether it was
        // kept or refreshed.
        EXPECT_EQ(ids, (std::vector<std::string>{"101", "102", "103"}));
    }
}

// With 101 as the sole engagement app, only that tour is refreshed. It leaves the front of the
// list and is added at the end, while the tour not asked for keeps its stored text.
TEST_F(TourCache, AnAnswerForAnotherAppReplacesTheRequestedOne) {
    StoreEngagementApps({{7003, 101, 0}});
    StoreTours({{"101", "Elf as cached"}, {" 102 ", "States as cached"}});
    GatherTours(1);
    EXPECT_EQ(CachedTourIds(), (std::vector<std::string>{" 102 ", "101"}));
    // The stored id keeps its spaces, yet the lookup by the number 102 finds it, because ids are
    // compared as numbers.
    EXPECT_EQ(Cached(102)->AppDescription.Text(), "States as cached");
}

TEST(TourRecords, TheAppIdAsANumber) {
    // Spaces around the number and one sign are accepted. A letter O among the digits, a space
    // inside, a second sign, an empty text or a number too large for an int all give 0 rather than
    // an error.
    const std::pair<const char*, int> cases[] = {{"101", 101}, {" 101 ", 101},     {"+101", 101},
                                                 {"-7", -7},   {"1O1", 0},         {"", 0},
                                                 {"--1", 0},   {"99999999999", 0}, {"10 1", 0}};
    for (const auto& [text, value] : cases) {
        TourData tour;
        tour.AppId = std::string(text);
        EXPECT_EQ(tour.AppIdInt(), value) << text;
    }
    TourData tour;
    tour.AppId = std::string("103");
    // Written with the record, ignored when read.
    EXPECT_NE(ToJson(tour).find("\"AppIdInt\":103"), std::string::npos) << ToJson(tour);
    TourData read;
    // The number comes from "AppId" and gives 104, not the 5 written beside it. An unknown member
    // does not fail the read, and a missing tour item list reads as empty.
    ASSERT_TRUE(FromJson(R"({"AppIdInt":5,"AppId":"104","Unknown":1})", read));
    EXPECT_EQ(read.AppIdInt(), 104);
    EXPECT_TRUE(read.TourItems.empty());
}

TEST_F(TourCache, TheBadgeIdRule) {
    // The property holds JSON as text. The id is the key of the first element, trimmed and read as
    // a number, so the second case gives 17 and never looks at 18. Anything that is not an array
    // with such a key gives no id.
    const std::pair<std::optional<std::string>, std::optional<int>> cases[] = {
        {R"([{"key":"17","label":"x"}])", 17},
        {R"([{"key":" 17 ","label":"x"},{"key":"18"}])", 17},
        {"[]", std::nullopt},
        {R"([{"key":"x"}])", std::nullopt},
        {R"([{"label":"no key"}])", std::nullopt},
        {"not json", std::nullopt},
        {R"({"key":"17"})", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [badge, id] : cases) {
        TourItem item;
        // Without a value the property is not set at all, which is a different input from an empty
        // array.
        if (badge)
            item.Properties.Set("badge", *badge);
        EXPECT_EQ(Controller().GetBadgeIdFromTourItem(item), id) << badge.value_or("(none)");
    }
}

} // namespace
