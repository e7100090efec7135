// The badges and engagement events of the main view controller against the local service: badges
// earned at the service appear after a download, finds and correct answers are reported and earn
// badges, removal, the tour's party badge, a signed-out visitor, and every new operation through the
// service's fault switchboard.
#include "core/ApplicationManagerScript.h"
#include "entities/badges/BadgeEntity.h"
#include "entities/tours/TourData.h"
#include "platform/json/Json.h"
#include "tests/tours/TourWorld.h"

#include <nlohmann/json.hpp>

using namespace Zorva;
using namespace Zorva::Testing;

namespace {

// Fixture that starts with the tours already gathered. A fatal failure in the base SetUp only
// returns from that function, so it is checked before going on.
struct BadgeOperations : TourTest {
    void SetUp() override {
        TourTest::SetUp();
        if (!HasFatalFailure())
            GatherTours();
    }

    // Gives a pointer into the caller's vector, valid only while that vector lives, or null when
    // the badge is not in it.
    const BadgeEntity* BadgeOf(const std::vector<BadgeEntity>& badges, int badgeId) {
        for (const BadgeEntity& badge : badges) {
            if (badge.BadgeId == badgeId)
                return &badge;
        }
        return nullptr;
    }
    // The badge is added at the service alone; the controller learns of it only when a download
    // follows.
    void EarnAtTheService(int badgeId) {
        CallService("AddAccountBadge",
                    {{"Email", Maya}, {"AccountBadge", {{"BadgeId", badgeId}, {"AccountId", MayaId}}}});
    }
    // Returns a copy, so a test may change the place without touching the controller's tour data.
    // The controller must already know the tour, and an index past its places throws.
    TourItem Place(int appId, size_t index) {
        return Controller().GetTourDataItemByAppId(appId)->TourItems.at(index);
    }
    // Runs frames until the operation has been asked that many times.
    bool WaitForSent(const std::string& operation, size_t count) {
        // The count is the total so far, not the number of new requests, so callers wait for an
        // earlier size plus one. It tells that a request went out, not that its answer has been
        // handled.
        return RunUntil([&] { return SentBodies(operation).size() >= count; });
    }
};

TEST_F(BadgeOperations, BadgesEarnedAtTheServiceAppearAfterADownload) {
    EXPECT_FALSE(Controller().HasBadgeBeenFound(Place(101, 0)));
    EarnAtTheService(1101);
    const std::vector<BadgeEntity> badges = DownloadBadges();
    const BadgeEntity* mineral = BadgeOf(badges, 1101);
    ASSERT_NE(mineral, nullptr);
    EXPECT_EQ(mineral->AccountId, MayaId);
    // Filled in from the stored engagement apps: record 7003 is the Elf Tour.
    EXPECT_EQ(mineral->AppEnumId, 101);
    EXPECT_FALSE(mineral->IsRetired);
    EXPECT_EQ(Controller().GetBadgesByAppId(101).size(), 4u);
    EXPECT_TRUE(Controller().GetBadgesByAppId(104).empty()); // 104 is not released to this build
    EXPECT_TRUE(Controller().HasBadgeBeenFound(Place(101, 0)));
    // Mineral Hall is a place of the States Tour too, with a badge of its own.
    EXPECT_FALSE(Controller().HasBadgeBeenFound(Place(102, 0)));
    EXPECT_FALSE(Controller().HasBadgeBeenFound(Place(101, 1)));
    ASSERT_TRUE(Controller().GetBadgeById(1101));
    EXPECT_FALSE(Controller().GetBadgeById(4242));
    // A capture now says so.
    EXPECT_TRUE(Controller().GetTourItemsByLocationId("46-1-1001", 0.0).front().BadgeFound);
    // Compared as raw text, so the order of the fields counts too and no further field may be
    // sent.
    EXPECT_EQ(SentBodies("GetAccountBadges").back(),
              R"({"Email":"maya.okafor@mail.example","AccountToken":")" + mayaToken + "\"}");
}

TEST_F(BadgeOperations, ACorrectAnswerIsReportedAndEarnsThePlacesBadge) {
    const TourItem place = Place(103, 0);
    // The blank detail is replaced by "Location scanned", and the true flag gives type 20 and the
    // badge. With false, further down, the type is 10 and no badge is added.
    Controller().AddEngagementEventAndBadge(103, &place, "   ", true);
    ASSERT_TRUE(WaitForSent("AddEngagementEvents", 1));
    ASSERT_TRUE(WaitForSent("GetAccountBadges", 1));
    // Seeing the download request go out is not enough: its answer must be taken in before the
    // badge counts as found.
    ASSERT_TRUE(RunUntil([&] { return Controller().HasBadgeBeenFound(place); }));

    const auto sent = nlohmann::json::parse(SentBodies("AddEngagementEvents").back());
    EXPECT_EQ(sent["Email"], Maya);
    ASSERT_EQ(sent["EngagementEvents"].size(), 1u);
    const auto& event = sent["EngagementEvents"][0];
    EXPECT_EQ(event["AccountId"], MayaId);
    EXPECT_EQ(event["AppId"], 103);
    EXPECT_EQ(event["LocationId"], "46-1-5001");
    EXPECT_EQ(event["Type"], 20);
    EXPECT_EQ(event["Description"], "Location scanned");
    TourItem content;
    // The content is JSON held as a string inside the JSON, so it is parsed a second time.
    ASSERT_TRUE(FromJson(event["EngagementContent"].get<std::string>(), content));
    EXPECT_EQ(content.LocationDescription.Text(), "River Overlook");

    const auto added = nlohmann::json::parse(SentBodies("AddAccountBadge").back());
    EXPECT_EQ(added["AccountBadge"]["BadgeId"], 1301);
    EXPECT_EQ(added["AccountBadge"]["AccountId"], MayaId);
    EXPECT_TRUE(added["AccountBadge"]["AccountBadgeAchievementDateTime"].is_string());
    EXPECT_EQ(added["AccountBadge"]["SortOrder"], 0);
    EXPECT_TRUE(log.Contains("Account Badges added"));

    // A find is reported with its detail and earns nothing.
    Controller().AddEngagementEventAndBadge(103, &place, "Found at the river", false);
    ASSERT_TRUE(WaitForSent("AddEngagementEvents", 2));
    const auto found = nlohmann::json::parse(SentBodies("AddEngagementEvents").back());
    EXPECT_EQ(found["EngagementEvents"][0]["Type"], 10);
    EXPECT_EQ(found["EngagementEvents"][0]["Description"], "Found at the river");
    // Gives a wrongly added badge time to be sent; the count must stay at the one from the correct
    // answer above.
    world->Frames(10);
    EXPECT_EQ(SentBodies("AddAccountBadge").size(), 1u);
}

TEST_F(BadgeOperations, APlaceWithoutABadgeIsReportedButNeverEarned) {
    TourItem place = Place(101, 1);
    // Only this copy loses its badge, so the test passes only if the controller goes by the place
    // handed to it and not by its own tour data.
    place.Properties.Erase("badge");
    Controller().AddEngagementEventAndBadge(101, &place, "", true);
    ASSERT_TRUE(WaitForSent("AddEngagementEvents", 1));
    world->Frames(10);
    EXPECT_TRUE(SentBodies("AddAccountBadge").empty());
    EXPECT_FALSE(Controller().HasBadgeBeenFound(place));
}

TEST_F(BadgeOperations, EveryPlaceEarnedGivesTheToursPartyBadge) {
    // The record for app 104 releases a tour that the usual setup leaves out, so the tours are
    // gathered again, now four of them.
    StoreEngagementApps({{7003, 101, 0}, {7004, 102, 0}, {7005, 103, 0}, {7006, 104, 0}});
    GatherTours(4);
    DownloadBadges();
    EXPECT_EQ(Controller().CheckIfAllBadgesFoundByAppId(104), std::nullopt);
    // Badge 1401 alone completes tour 104, and the answer becomes the party badge's id, 1499. Tour
    // 101 with nothing earned and the unknown app id 777 both give no value.
    EarnAtTheService(1401);
    DownloadBadges();
    EXPECT_EQ(Controller().CheckIfAllBadgesFoundByAppId(104), 1499);
    EXPECT_EQ(Controller().CheckIfAllBadgesFoundByAppId(101), std::nullopt);
    EXPECT_EQ(Controller().CheckIfAllBadgesFoundByAppId(777), std::nullopt);
}

TEST_F(BadgeOperations, RemovedBadgesAreGoneAfterTheDownloadThatFollows) {
    EarnAtTheService(1101);
    EarnAtTheService(1102);
    DownloadBadges();
    // Counted before the removal, so that the wait below is for the download it causes and not for
    // an earlier one.
    const size_t downloads = SentBodies("GetAccountBadges").size();
    Controller().RemoveAccountBadges({1101});
    ASSERT_TRUE(WaitForSent("GetAccountBadges", downloads + 1));
    ASSERT_TRUE(RunUntil([&] { return !Controller().HasBadgeBeenFound(Place(101, 0)); }));
    EXPECT_TRUE(Controller().HasBadgeBeenFound(Place(101, 1)));
    EXPECT_EQ(nlohmann::json::parse(SentBodies("RemoveAccountBadges").back())["BadgeIds"],
              nlohmann::json({1101}));
    EXPECT_TRUE(log.Contains("Account Badges removed"));
}

TEST_F(BadgeOperations, SignedOutNothingIsSent) {
    // Removing this preference is what signs the visitor out. The tours stay loaded, so Place
    // still works and the calls below stop for want of an account, not of data.
    Manager().DeletePreference("Account");
    const TourItem place = Place(101, 0);
    Controller().AddEngagementEventAndBadge(101, &place, "", true);
    Controller().AddBadgeToAccount(1101);
    Controller().RemoveAccountBadges({1101});
    Controller().GetBadges();
    // A null place is passed as well; signed out, it sends nothing either.
    Controller().AddEngagementEventAndBadge(101, nullptr, "", true);
    world->Frames(30);
    for (const char* operation :
         {"AddEngagementEvents", "AddAccountBadge", "RemoveAccountBadges", "GetAccountBadges"})
        EXPECT_TRUE(SentBodies(operation).empty()) << operation;
}

TEST_F(BadgeOperations, TheNewOperationsThroughTheFaultSwitchboard) {
    // A badge must be earned and downloaded before the faults begin, or there would be nothing to
    // keep.
    EarnAtTheService(1101);
    DownloadBadges();
    ASSERT_TRUE(Controller().HasBadgeBeenFound(Place(101, 0)));
    for (const char* fault : {"401", "500", "empty", "invalid-json", "wrong-types", "stall"}) {
        SCOPED_TRACE(fault);
        // A failed download keeps the badges known so far, and still says what they are.
        Arm("GetAccountBadges", fault);
        const std::vector<BadgeEntity> kept = DownloadBadges();
        EXPECT_NE(BadgeOf(kept, 1101), nullptr);
        EXPECT_TRUE(Controller().HasBadgeBeenFound(Place(101, 0)));

        // Adding and removing download again whatever they were answered.
        size_t downloads = SentBodies("GetAccountBadges").size();
        Arm("AddAccountBadge", fault);
        Controller().AddBadgeToAccount(1102);
        ASSERT_TRUE(WaitForSent("GetAccountBadges", downloads + 1));
        // Counted afresh, since the add has just caused a download of its own.
        downloads = SentBodies("GetAccountBadges").size();
        Arm("RemoveAccountBadges", fault);
        // Badge 4242 was never earned, so the removal leaves 1101 in place for the next fault and
        // the final check.
        Controller().RemoveAccountBadges({4242});
        ASSERT_TRUE(WaitForSent("GetAccountBadges", downloads + 1));

        // A report is sent once and not queued.
        const size_t reports = SentBodies("AddEngagementEvents").size();
        Arm("AddEngagementEvents", fault);
        const TourItem place = Place(101, 2);
        Controller().AddEngagementEventAndBadge(101, &place, "", false);
        ASSERT_TRUE(WaitForSent("AddEngagementEvents", reports + 1));
        // Twenty more frames give a repeated report time to show up in the count.
        world->Frames(20);
        EXPECT_EQ(SentBodies("AddEngagementEvents").size(), reports + 1);
    }
    // The app is still signed in and talking to the service.
    EXPECT_NE(BadgeOf(DownloadBadges(), 1101), nullptr);
}

} // namespace
