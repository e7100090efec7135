/*
 * Drives the main view controller through simulated time, with faked services and scenes that hold
 * nothing but a root object. The mini-app tests register apps, ask for one by its id and advance
 * the runtime so that the cover animation, the loading and the unloading can run. They then read
 * the result from the loaded scenes, the active app, the close button and the events. Other tests
 * call the controller directly for the card button, the sign-in result and the age. The device
 * clock and the online flag outlive a single test, so they are put back afterwards.
 */
#include "core/ApplicationManagerScript.h"
#include "entities/account/AccountLoginResponseEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/base/Log.h"
#include "platform/desktop/store/SodiumKeyStore.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/fakes/FakeServices.h"
#include "platform/time/FixedWallClock.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiBuilder.h"
#include "tests/support/TestManager.h"

#include <gtest/gtest.h>

using namespace Zorva;

namespace {

// Holds the controller as the main scene would, with a close button and an animated cover. The key
// store comes before the runtime and the event system after it, so that neither the runtime nor
// the event system outlives what it refers to.
struct ControllerFixture : ::testing::Test {
    std::unique_ptr<SodiumKeyStore> keys = SodiumKeyStore::WithKeyInMemory();
    Runtime runtime;
    FakeServices& fakes = FakeServices::Install(runtime);
    MemoryKeyValueStore& store = fakes.Store;
    EventSystem events{runtime};
    ApplicationManagerScript* manager = nullptr;
    MainViewManagerScript* controller = nullptr;
    // The cover's triggers in the order in which their clips started.
    std::vector<std::string> transitions;

    void SetUp() override {
        runtime.Services().Register<IKeyStore>(*keys);
        manager = &Testing::CreateTestManager(runtime);
        // These names must match the scene names the tests pass to RegisterApp, as the scenes are
        // found by name.
        for (const char* name : {"LoggedInHomeMenu", "ElfScene", "StatesScene"})
            runtime.Scenes().Register(name, [name](Scene& s) { s.CreateRoot(std::string(name) + "Root"); });

        auto& canvas = runtime.CreateObject("MainViewManager");
        // Kept inactive while it is put together, so that the controller does not start before its
        // button and its cover are set.
        canvas.SetActive(false);
        controller = &canvas.AddComponent<MainViewManagerScript>();
        auto& close = Ui::MakeObject(canvas, "CloseMiniAppButton", {1, 1}, {-60, -60}, {100, 100});
        controller->CloseMiniAppButton = &Ui::MakeButton(close, "X", Color::White(), Color::Black());
        auto& cover = canvas.CreateChild("TransitionCover");
        auto& animator = cover.AddComponent<Animator>();
        // The clip calls back with its progress. Only t == 0 is recorded, so one run adds one
        // entry however many frames it lasts.
        for (const char* trigger : {"TransitionIn", "TransitionOut"})
            animator.AddClip(trigger, {0.2f, [this, trigger](float t) {
                                           if (t == 0)
                                               transitions.push_back(trigger);
                                       }});
        controller->LoadingTransition = &animator;
        canvas.SetActive(true);
        runtime.Step(1.0 / 60);
        // Loaded additively, as the home menu is the scene that mini-apps replace and later give
        // way to.
        runtime.Scenes().LoadScene("LoggedInHomeMenu", LoadSceneMode::Additive);
        runtime.Advance(0.2);
    }
    void TearDown() override {
        runtime.Scenes().UnloadAll();
        // The device clock is global. Clearing it keeps the fixed date of the age test away from
        // the tests that follow.
        IWallClock::SetDevice(nullptr);
    }
    bool Loaded(const char* scene) { return runtime.Scenes().IsLoaded(scene); }
    // Reads the button object's own flag, so the state of its parents does not matter.
    bool CloseShown() { return controller->CloseMiniAppButton->Owner().ActiveSelf(); }
};

// Of five registrations two remain: the second 101 is dropped and the first keeps its scene, while
// 0 and -3 are refused. Removing 101 then leaves 102 alone.
TEST_F(ControllerFixture, RegistryKeepsTheFirstOfAnIdAndIgnoresNonPositiveIds) {
    controller->RegisterApp("ElfScene", 101, "Elf hunt");
    controller->RegisterApp("Other", 101, "Again");
    controller->RegisterApp("Zero", 0, "");
    controller->RegisterApp("Minus", -3, "");
    controller->RegisterApp("StatesScene", 102, "States");
    ASSERT_EQ(controller->GetRegisteredApps().size(), 2u);
    EXPECT_EQ(controller->GetRegisteredApps()[0]->AppScene, "ElfScene");
    controller->UnRegisterApp(101);
    ASSERT_EQ(controller->GetRegisteredApps().size(), 1u);
    EXPECT_EQ(controller->GetRegisteredApps()[0]->AppId, 102);
}

TEST_F(ControllerFixture, MiniAppsReplaceTheHomeMenuAndEachOtherAndCloseBackToIt) {
    controller->RegisterApp("ElfScene", 101, "Elf hunt");
    controller->RegisterApp("StatesScene", 102, "States");
    EXPECT_TRUE(transitions.size() >= 1 && transitions[0] == "TransitionOut"); // at main scene start

    controller->LoadMiniApp(101, std::nullopt);
    // The app counts as active at once, before a frame has run and before its scene is loaded.
    EXPECT_EQ(controller->GetActiveMiniApp()->AppId, 101);
    // Leaves ample time for the 0.2 second cover clips and for the scene changes between them.
    runtime.Advance(1.5);
    EXPECT_TRUE(Loaded("ElfScene"));
    EXPECT_FALSE(Loaded("LoggedInHomeMenu"));
    EXPECT_TRUE(CloseShown());

    controller->LoadMiniApp(102, std::nullopt); // replaces the running one
    runtime.Advance(1.5);
    EXPECT_TRUE(Loaded("StatesScene"));
    EXPECT_FALSE(Loaded("ElfScene"));

    // The back key pops the Sub1 entry, which closes the mini-app.
    std::vector<bool> unloads;
    // Subscribed only now, so the list holds what closing raises and nothing from the two loads
    // before.
    controller->OnLoadUnloadMiniAppEvent.Subscribe([&](bool v) { unloads.push_back(v); });
    runtime.GetInput().PressKey(KeyCode::Escape);
    runtime.Advance(1.5);
    EXPECT_EQ(unloads, std::vector<bool>{false});
    EXPECT_EQ(controller->GetActiveMiniApp(), nullptr);
    EXPECT_TRUE(Loaded("LoggedInHomeMenu"));
    EXPECT_FALSE(Loaded("StatesScene"));
    EXPECT_FALSE(CloseShown());
}

TEST_F(ControllerFixture, UnknownIdsAndRequestsDuringATransitionDoNothing) {
    controller->RegisterApp("ElfScene", 101, "Elf hunt");
    controller->RegisterApp("StatesScene", 102, "States");
    controller->LoadMiniApp(999, std::nullopt);
    EXPECT_EQ(controller->GetActiveMiniApp(), nullptr);

    std::vector<bool> unloads;
    controller->OnLoadUnloadMiniAppEvent.Subscribe([&](bool v) { unloads.push_back(v); });
    // The event is raised even with nothing to close, and the home menu stays as it is.
    controller->UnLoadMiniApp(); // nothing loaded: only the event
    EXPECT_EQ(unloads, std::vector<bool>{false});
    EXPECT_TRUE(Loaded("LoggedInHomeMenu"));

    LogCapture log;
    controller->LoadMiniApp(101, std::nullopt);
    // Past the 0.2 seconds of one cover clip, but not yet at the end of the transition, so the
    // next request has to be refused.
    runtime.Advance(0.3);
    controller->LoadMiniApp(102, std::nullopt); // the first is still loading
    EXPECT_TRUE(log.Contains("Mini app 102 not loaded: a transition is still running"));
    runtime.Advance(1.5);
    // The refused request is dropped and not queued: 102 does not follow once 101 has finished.
    EXPECT_TRUE(Loaded("ElfScene"));
    EXPECT_FALSE(Loaded("StatesScene"));
}

TEST_F(ControllerFixture, AReplacedMiniAppHearsThatItGoesBeforeTheNextOneLoads) {
    controller->RegisterApp("ElfScene", 101, "Elf hunt");
    controller->RegisterApp("StatesScene", 102, "States");
    controller->LoadMiniApp(101, std::nullopt);
    runtime.Advance(1.5);
    ASSERT_TRUE(Loaded("ElfScene"));

    // What was loaded each time the event was raised.
    std::vector<std::string> heard;
    // Looks at the scenes while the event is being raised. The entry "unloading Elf" therefore
    // proves that the old app is told while its scene still exists and the new one is not there
    // yet.
    controller->OnLoadUnloadMiniAppEvent.Subscribe([&](bool loading) {
        heard.push_back(std::string(loading ? "loading" : "unloading") + (Loaded("ElfScene") ? " Elf" : "") +
                        (Loaded("StatesScene") ? " States" : ""));
    });
    controller->LoadMiniApp(102, std::nullopt);
    runtime.Advance(1.5);
    EXPECT_TRUE(Loaded("StatesScene"));
    EXPECT_FALSE(Loaded("ElfScene"));
    // Exactly one entry: replacing an app raises the event for the one that goes, and not again
    // for the one that comes.
    EXPECT_EQ(heard, std::vector<std::string>{"unloading Elf"});
}

TEST_F(ControllerFixture, BackDuringTheOpeningTransitionLeavesTheMiniAppAndItsBackEntry) {
    // As the home menu does: back at the bottom of the stack quits.
    manager->SetBackButtonAction(NavigationLayerTypeEnum::Top, [this] { runtime.Quit(); });
    controller->RegisterApp("ElfScene", 101, "Elf hunt");
    std::vector<bool> unloads;
    controller->OnLoadUnloadMiniAppEvent.Subscribe([&](bool v) { unloads.push_back(v); });
    // The key is released after one frame, so that the second use counts as a new press and not as
    // a key still held down.
    auto pressBack = [&] {
        runtime.GetInput().PressKey(KeyCode::Escape);
        runtime.Step(1.0 / 60);
        runtime.GetInput().ReleaseKey(KeyCode::Escape);
    };
    // A reference to the live list, so the check below sees entries pushed later. It tests for an
    // empty list first because back() needs an element.
    const auto& entries = manager->BackButtonActions().Entries();
    auto backEntryPushed = [&] {
        return !entries.empty() && entries.back().LayerType == NavigationLayerTypeEnum::Sub1;
    };

    controller->LoadMiniApp(101, std::nullopt);
    // Steps frame by frame to stop in the short span where the back entry exists but the
    // transition still runs; a fixed time could miss it. The limit of 200 frames, about 3.3
    // seconds, makes a failure end.
    for (int frame = 0; frame < 200 && !backEntryPushed(); ++frame)
        runtime.Step(1.0 / 60);
    ASSERT_TRUE(backEntryPushed());
    ASSERT_TRUE(controller->IsInTransition()); // the home menu is still being unloaded
    LogCapture log;
    pressBack();
    EXPECT_TRUE(log.Contains("Mini app not unloaded: a transition is still running"));
    // If the refused press used up this entry, the next one would reach the Top action and quit
    // the app.
    EXPECT_TRUE(backEntryPushed());
    runtime.Advance(1.5);
    EXPECT_FALSE(controller->IsInTransition());
    EXPECT_TRUE(Loaded("ElfScene"));
    ASSERT_NE(controller->GetActiveMiniApp(), nullptr);
    EXPECT_TRUE(unloads.empty()); // a refused request does not tell the mini-app it goes
    EXPECT_FALSE(runtime.IsQuitRequested());

    // The next press closes the mini-app, not the app.
    pressBack();
    runtime.Advance(1.5);
    EXPECT_FALSE(runtime.IsQuitRequested());
    EXPECT_FALSE(Loaded("ElfScene"));
    EXPECT_TRUE(Loaded("LoggedInHomeMenu"));
    EXPECT_EQ(controller->GetActiveMiniApp(), nullptr);
    EXPECT_EQ(unloads, std::vector<bool>{false});
}

// The four calls give false without a stored status, false for 80, true for 0, and false when
// asked to hide. A missing status must therefore not be read as 0, which would count as active.
TEST_F(ControllerFixture, MyCardButtonNeedsAnActiveMembership) {
    std::vector<bool> shown;
    controller->OnShowMyCardButtonEvent.Subscribe([&](bool v) { shown.push_back(v); });
    controller->ShowMyCardButton(true); // nothing stored: not active
    manager->SetPreference("MembershipStatus", 80);
    controller->ShowMyCardButton(true);
    manager->SetPreference("MembershipStatus", 0);
    controller->ShowMyCardButton(true);
    controller->ShowMyCardButton(false);
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false}));
}

TEST_F(ControllerFixture, StoredSignInKeepsTheUserNameForLaterStartsWhenOnline) {
    // The flag is static and shared by all tests in the process, so its value is kept here and put
    // back at the end.
    const bool wasOnline = ApplicationManagerScript::NetworkIsOnline;
    const std::tuple<bool, const char*, const char*> cases[] = {
        {true, "maya.okafor@mail.example", "maya.okafor@mail.example"},
        {false, "maya.okafor@mail.example", "(none)"}, // the card details step is skipped offline
        {true, "", "(none)"},
    };
    for (auto [online, userName, stored] : cases) {
        // Cleared for each row, since the address stored by the first row would otherwise show up
        // in the later ones. The default "(none)" then marks that nothing was written.
        manager->DeletePreference("Email");
        ApplicationManagerScript::NetworkIsOnline = online;
        auto answer = std::make_shared<AccountLoginResponseEntity>();
        answer->Accounts.push_back(std::make_shared<AccountEntity>());
        answer->Accounts.front()->Username = userName;
        // Signing in succeeds in all three rows. Only the storing of the name depends on being
        // online and on the name not being empty.
        ASSERT_TRUE(controller->ProcessLoginResults(answer));
        EXPECT_EQ(manager->GetPreference<std::string>("Email", "(none)"), stored)
            << online << " " << userName;
    }
    ApplicationManagerScript::NetworkIsOnline = wasOnline;
}

TEST_F(ControllerFixture, AgeCountsWholeYearsOnTheDeviceDate) {
    // The test shares the clock with the device setting, so it can move the date without
    // installing a new one.
    auto clock = std::make_shared<FixedWallClock>();
    IWallClock::SetDevice(clock);
    // For a birthday on 1 July 2000, 30 June 2025 gives 25 - 1 = 24. The year counts from midnight
    // of the day itself, so 1 July at 0:00 gives 25.
    const std::tuple<DateTime, int> cases[] = {
        {DateTime(2025, 6, 30, 12), 24},
        {DateTime(2025, 7, 1, 0), 25},
        {DateTime(2025, 12, 31, 23), 25},
    };
    for (const auto& [today, age] : cases) {
        clock->SetUtcNow(today);
        EXPECT_EQ(controller->CalculateBirthday(DateTime(2000, 7, 1)), age);
    }
    clock->SetUtcNow(DateTime(2025, 2, 28, 12));
    // 2025 - 2004 = 21, less one because the birthday has not come. DaysUntilBirthday follows
    // another rule and keeps such a birthday on 28 February, so the two must not be swapped.
    EXPECT_EQ(controller->CalculateBirthday(DateTime(2004, 2, 29)), 20); // not yet: 1 March in other years
    clock->SetUtcNow(DateTime(2025, 3, 1, 12));
    EXPECT_EQ(controller->CalculateBirthday(DateTime(2004, 2, 29)), 21);
    // Without a known birthday the age is 0, so callers cannot tell it from that of a child under
    // one.
    EXPECT_EQ(controller->CalculateBirthday(std::nullopt), 0);
}

} // namespace
