/*
 * Boots the real app against a local service and gives the tour tests their shared steps. SetUp
 * signs in through the service first, then starts the app and stores the account and the
 * engagement apps as preferences. The gathering and downloading helpers subscribe to an event,
 * start the work, run frames until the answers are in, and then read the result. Faults are armed
 * over HTTP on the same service that answers the app.
 */
#include "tests/tours/TourWorld.h"

#include "core/ApplicationManagerScript.h"
#include "entities/badges/BadgeEntity.h"
#include "entities/engagement/EngagementApp.h"
#include "entities/tours/TourData.h"
#include "platform/json/Json.h"
#include "tests/service/SignInDriver.h"

#include <httplib.h>

namespace Zorva::Testing {

void TourTest::SetUp() {
    StartService();
    SignInDriver driver(*service);
    const Json signedIn = driver.SignIn(Maya);
    ASSERT_TRUE(FromJson(signedIn["Accounts"][0].dump(), maya)) << signedIn.dump();
    mayaToken = maya->Token;
    Boot();
    ASSERT_TRUE(WaitForSignInScreen());
    // The account is stored only once the sign-in screen is up, so the app boots without it.
    Manager().SetPreference("Account", maya);
    StoreEngagementApps({{7003, 101, 0}, {7004, 102, 0}, {7005, 103, 0}, {7006, 104, 1}});
}

void TourTest::StoreEngagementApps(const std::vector<std::array<int, 3>>& apps) {
    std::vector<EngagementApp> list;
    for (const auto& [id, appId, status] : apps)
        list.push_back(
            {.Id = id, .AppId = appId, .Description = "App " + std::to_string(appId), .Status = status});
    Manager().SetPreference("EngagementApps", list);
}

void TourTest::GatherTours(int expected) {
    // The handler holds the counter by shared pointer, so it stays valid for as long as the
    // subscription does. Subscribing before the gathering starts means no early report is missed.
    auto completed = std::make_shared<int>(0);
    auto subscription = Manager().OnLoadEvent.Subscribe([completed](const LoadEventPayload& p) {
        // A position of 0 from rfind means the tag begins with the prefix, and only the completed
        // reports are counted.
        if (p.EventTag.rfind("GetTourItem_", 0) == 0 && p.Complete)
            ++*completed;
    });
    Controller().GatherTourDataItems();
    EXPECT_TRUE(RunUntil([&] { return *completed >= expected; }));
    // The handlers run after their last report.
    world->Frames(5);
    Manager().OnLoadEvent.Unsubscribe(subscription);
}

std::vector<std::string> TourTest::CachedTourIds() const {
    auto tours = Manager().GetPreference<std::shared_ptr<std::vector<TourData>>>("TourData", nullptr);
    std::vector<std::string> ids;
    if (tours) {
        for (const TourData& tour : *tours)
            ids.push_back(tour.AppId);
    }
    return ids;
}

void TourTest::Arm(const std::string& operation, const std::string& fault, int calls) {
    auto armed = service->Client()->Post(
        "/admin/faults", Json{{"Operation", operation}, {"Fault", fault}, {"Calls", calls}}.dump(),
        "application/json");
    ASSERT_TRUE(armed && armed->status == 200) << (armed ? armed->body : "no answer");
}

TourTest::Json TourTest::CallService(const std::string& operation, Json body) {
    SignInDriver driver(*service);
    return driver.Call(operation, body);
}

std::vector<BadgeEntity> TourTest::DownloadBadges() {
    // The optional tells an answer with no badges from no answer yet, so an empty list also ends
    // the wait.
    auto received = std::make_shared<std::optional<std::vector<BadgeEntity>>>();
    Controller().OnAppBadgesUpdatedEvent.Subscribe(
        [received](const std::vector<BadgeEntity>& badges) { *received = badges; });
    Controller().GetBadges();
    EXPECT_TRUE(RunUntil([&] { return received->has_value(); }));
    world->Frames(3);
    return received->value_or(std::vector<BadgeEntity>{});
}

} // namespace Zorva::Testing
