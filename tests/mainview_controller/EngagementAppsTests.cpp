// The engagement apps catalogue of the main view controller and its release rule.
#include "core/ApplicationManagerScript.h"
#include "entities/engagement/EngagementApp.h"
#include "entities/engagement/EngagementAppStatus.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/desktop/store/SodiumKeyStore.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/fakes/FakeServices.h"
#include "tests/support/TestManager.h"

#include <gtest/gtest.h>

using namespace Zorva;

namespace {

// Runs the controller on faked services. The key store is declared before the runtime because the
// runtime is given a reference to it, and so it is destroyed after the runtime.
struct EngagementAppsFixture : ::testing::Test {
    std::unique_ptr<SodiumKeyStore> keys = SodiumKeyStore::WithKeyInMemory();
    Runtime runtime;
    FakeServices& fakes = FakeServices::Install(runtime);
    ApplicationManagerScript* manager = nullptr;
    MainViewManagerScript* controller = nullptr;

    void SetUp() override {
        runtime.Services().Register<IKeyStore>(*keys);
        // The controller opens this scene when it starts with nobody signed in, so the name has to
        // be known before the first frame.
        runtime.Scenes().Register("Login", [](Scene& s) { s.CreateRoot("LoginRoot"); });
        manager = &Testing::CreateTestManager(runtime);
        controller = &runtime.CreateObject("MainViewManager").AddComponent<MainViewManagerScript>();
        // One frame is enough for the controller's start to run.
        runtime.Step(1.0 / 60);
    }
    // Scenes go while the runtime, the services and the key store still exist, before the members
    // are destroyed.
    void TearDown() override { runtime.Scenes().UnloadAll(); }
};

// One row per build channel: the states accepted without and with retired apps.
struct ReleaseRow {
    const char* Channel;
    // Both lists are complete: a state that is not listed must be refused, not merely left
    // untested.
    std::vector<EngagementAppStatus> Accepted;
    std::vector<EngagementAppStatus> AcceptedWithRetired;
};

TEST_F(EngagementAppsFixture, TheBuildsChannelDecidesWhichStatesItMayUse) {
    using enum EngagementAppStatus;
    const ReleaseRow rows[] = {
        {"Official", {Release}, {Release, Retired}},
        {"StoreTester", {Release}, {Release, Retired}},
        {"Beta", {Release, Beta}, {Release, Beta, Retired}},
        {"Alpha", {Release, Beta, Alpha}, {Release, Beta, Alpha, Retired}},
        {"Retired", {Release, Beta, Alpha}, {Release, Beta, Alpha, Retired}},
        {"", {Release}, {Release, Retired}}, // no channel set: the official one
    };
    for (const ReleaseRow& row : rows) {
        // The channel changes under a running controller, so the rule has to read the preference
        // at each call and not keep it from the start.
        manager->SetPreference("Release", std::string(row.Channel));
        for (EngagementAppStatus status : {Release, Beta, Alpha, Retired}) {
            // Turns a row into the expected result. For Beta, the state Retired is not in the
            // first list but is in the second, so the expected results are false and then true.
            auto in = [status](const std::vector<EngagementAppStatus>& list) {
                return std::find(list.begin(), list.end(), status) != list.end();
            };
            EXPECT_EQ(controller->DoesAppReleaseAllowEngagementAppStatus(status, false), in(row.Accepted))
                << row.Channel << " status " << static_cast<int>(status);
            EXPECT_EQ(controller->DoesAppReleaseAllowEngagementAppStatus(status, true),
                      in(row.AcceptedWithRetired))
                << row.Channel << " status " << static_cast<int>(status) << " with retired";
        }
    }
}

// A missing preference gives an empty list and not an error.
TEST_F(EngagementAppsFixture, TheCatalogueIsWhatIsStoredAndEmptyWithoutOne) {
    EXPECT_TRUE(controller->GetAppsInfo().empty());
    // The values are Id, AppId, Description and Status. The second app has no description, and it
    // must come back as null and not as empty text.
    manager->SetPreference(
        "EngagementApps",
        std::vector<EngagementApp>{{7, 101, NullableString("Elf hunt"), 1}, {8, 100, NullableString(), 0}});
    auto apps = controller->GetAppsInfo();
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps[0].Id, 7);
    EXPECT_EQ(apps[0].AppId, 101);
    EXPECT_EQ(apps[0].Description, "Elf hunt");
    EXPECT_EQ(apps[0].Status, 1);
    EXPECT_TRUE(apps[1].Description.IsNull());
}

} // namespace
