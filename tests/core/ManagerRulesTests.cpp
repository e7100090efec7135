/*
 * Checks the application manager's rules and its close helpers: the back button stack, the
 * environment preferences, release gating, achievement tracking, scene loading and the service key
 * cipher. The manager tests build a manager in a simulated world through the fixture, drive it by
 * preferences, routines or key presses, and step the world frame by frame. Results are read back
 * from the manager's preferences, the runtime's scenes and input, or the recording analytics.
 * Order matters: routines and key presses take effect as frames run, so the frame counts between a
 * call and its checks are part of what is tested.
 */
#include "CoreWorld.h"
#include "core/ApplicationManagerScript.h"
#include "core/FeatureToReleaseScript.h"
#include "core/ServiceKeyCipher.h"
#include "entities/account/AccountEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "tests/support/TestManager.h"

#include <gtest/gtest.h>

using namespace Zorva;
using Zorva::Testing::CoreWorld;
using Layer = NavigationLayerTypeEnum;

namespace {

// Reduces the stack to its layer numbers, bottom entry first, so a test can compare the whole
// order with plain integers such as 0, 10, 20 and 40.
std::vector<int> Layers(const BackButtonStack& stack) {
    std::vector<int> out;
    for (const auto& e : stack.Entries())
        out.push_back(int(e.LayerType));
    return out;
}

TEST(BackButtonStack, PushesReplaceHigherLayersAndOneWayReplacesItself) {
    BackButtonStack stack;
    std::vector<std::string> ran;
    stack.Push(Layer::Top, [&] { ran.push_back("quit"); });
    stack.Push(Layer::Main, nullptr);
    stack.Push(Layer::Sub1, [&] { ran.push_back("x"); });
    stack.Push(Layer::Sub1, [&] { ran.push_back("a"); });
    EXPECT_EQ(Layers(stack), (std::vector<int>{0, 10, 20, 20}));
    // Pushing layer 10 drops both entries of layer 20 above it but keeps the existing 10, since an
    // equal layer is not replaced. That turns 0, 10, 20, 20 into 0, 10, 10.
    stack.Push(Layer::Main, [&] { ran.push_back("b"); });
    EXPECT_EQ(Layers(stack), (std::vector<int>{0, 10, 10}));
    stack.Push(Layer::OneWay, [&] { ran.push_back("c1"); });
    // OneWay is the exception to the rule for equal layers: the second push takes the place of the
    // first, so 40 appears once and "c1" can no longer run.
    stack.Push(Layer::OneWay, [&] { ran.push_back("c2"); });
    EXPECT_EQ(Layers(stack), (std::vector<int>{0, 10, 10, 40}));
    // One trigger runs one action, the topmost; the entries below it stay untouched, so "c2" is
    // the sole result.
    stack.Trigger();
    EXPECT_EQ(ran, (std::vector<std::string>{"c2"}));

    // Entries without an action are dropped on the way down.
    BackButtonStack quitting;
    bool quit = false;
    quitting.Push(Layer::Top, [&] { quit = true; });
    quitting.Push(Layer::Sub1, nullptr);
    // The Sub1 entry on top has no action, so the same trigger discards it and goes on to the Top
    // entry, runs that and removes it too. One call therefore empties the stack.
    quitting.Trigger();
    EXPECT_TRUE(quit);
    EXPECT_TRUE(quitting.Entries().empty());
    quitting.Trigger(); // empty: nothing happens
}

// An empty component whose job is to start the manager's routines, since a routine is started on a
// component.
struct Caller : Component {};

struct ManagerFixture : ::testing::Test {
    CoreWorld world;
    // The strings are the institute, its access code, "7" and the drawer flag, in that order. The
    // manager belongs to its game object, so a test ends it by destroying the owner and not
    // through this reference.
    ApplicationManagerScript& Make(const std::string& institute, const std::string& drawer) {
        return Testing::CreateTestManager(world.runtime, {institute, "initial-code", "7", drawer});
    }
};

TEST_F(ManagerFixture, WritesTheEnvironmentWhenCreated) {
    const struct {
        const char* Institute;
        const char* Drawer;
        int Id;
        const char* Name;
        bool Secret;
    } cases[] = {{"quav", "TRUE", 46, "QUAV", true},
                 {"YORL", "false", 79, "Yorl", false},
                 {"Louvre", "yes", 0, "Unknown", false}};
    // The institute is matched without regard to case and stored in its own spelling: "quav" gives
    // 46 and "QUAV", "YORL" gives 79 and "Yorl". An unlisted one gives id 0 and "Unknown" instead
    // of failing. The drawer flag accepts "TRUE", while "yes" counts as false.
    for (const auto& c : cases) {
        auto& m = Make(c.Institute, c.Drawer);
        EXPECT_EQ(m.GetPreference<int>("AppClientId"), c.Id) << c.Institute;
        EXPECT_EQ(m.GetPreference<std::string>("AzureInstitute"), c.Name);
        EXPECT_EQ(m.GetPreference<bool>("SupportSecretDrawer"), c.Secret) << c.Drawer;
        EXPECT_EQ(m.GetPreference<std::string>("AzureInstituteToken"), "initial-code");
        // Each pass removes its manager and runs a frame, so that the next one is created without
        // the previous one beside it.
        m.Owner().Destroy();
        world.Frames(1);
    }
}

TEST_F(ManagerFixture, ReleaseGatingFollowsTheChannels) {
    auto& m = Make("QUAV", "false");
    // Maps a feature name to its release channel. "retired" is deliberately no known channel, and
    // "Map", asked for below, is left out to cover an unlisted feature.
    m.SetPreference("Features",
                    std::string(R"({"Tours":"Beta","Quiz":"ALPHA","Old":"retired","Shop":"StoreTester"})"));
    // Expected visibility per app release. Tours (Beta) shows under alpha and Beta, Quiz (ALPHA)
    // under alpha alone. Old stays hidden and Shop stays visible in every row, as does an unlisted
    // feature. An unreadable release such as "nonsense" gives the same row as Official.
    const struct {
        const char* Release;
        bool Tours, Quiz, Old, Shop, Unlisted;
    } cases[] = {
        {"alpha", true, true, false, true, true},      {"Beta", true, false, false, true, true},
        {"Official", false, false, false, true, true}, {"storetester", false, false, false, true, true},
        {"nonsense", false, false, false, true, true},
    };
    for (const auto& c : cases) {
        m.SetPreference("Release", std::string(c.Release));
        EXPECT_EQ(m.IsFeatureVisibleByRelease("tours"), c.Tours) << c.Release; // names match without case
        EXPECT_EQ(m.IsFeatureVisibleByRelease("Quiz"), c.Quiz) << c.Release;
        EXPECT_EQ(m.IsFeatureVisibleByRelease("Old"), c.Old) << c.Release;
        EXPECT_EQ(m.IsFeatureVisibleByRelease("Shop"), c.Shop) << c.Release;
        EXPECT_EQ(m.IsFeatureVisibleByRelease("Map"), c.Unlisted) << c.Release;
    }
    // The overlay reports the feature's own channel, whatever the app's release is; a feature
    // missing from the settings counts as Official.
    EXPECT_EQ(m.GetFeatureReleaseOverlay("QUIZ"), FeatureReleaseEnum::Alpha);
    EXPECT_EQ(m.GetFeatureReleaseOverlay("Map"), FeatureReleaseEnum::Official);

    // Absent or unreadable settings: every feature visible, the app Official.
    m.DeletePreference("Release");
    m.SetPreference("Features", std::string("not json"));
    EXPECT_EQ(m.GetApplicationRelease(), FeatureReleaseEnum::Official);
    EXPECT_TRUE(m.IsFeatureVisibleByRelease("Tours"));
    m.DeletePreference("Features");
    EXPECT_TRUE(m.IsFeatureVisibleByRelease("Tours"));
}

TEST_F(ManagerFixture, ReleaseGatedElementsHideThemselves) {
    auto& m = Make("QUAV", "false");
    m.SetPreference("Release", std::string("Official"));
    m.SetPreference("Features", std::string(R"({"BetaMap":"Beta"})"));
    // The object's name is the key looked up in the feature settings: "BetaMap" is listed as Beta
    // and hidden in an Official app, "Tickets" is unlisted and stays.
    auto& hidden = world.runtime.CreateObject("BetaMap");
    hidden.AddComponent<FeatureToReleaseScript>();
    auto& shown = world.runtime.CreateObject("Tickets");
    shown.AddComponent<FeatureToReleaseScript>();
    world.Frames(1);
    EXPECT_FALSE(hidden.ActiveSelf());
    EXPECT_TRUE(shown.ActiveSelf());
    hidden.SetActive(true); // each later activation hides it again
    // Checked without running a frame, so the hiding has to happen within the SetActive call
    // itself.
    EXPECT_FALSE(hidden.ActiveSelf());
}

TEST_F(ManagerFixture, AchievementsNameTheSignedInUser) {
    RecordingAnalytics& analytics = world.Fakes.Analytics;
    auto& m = Make("QUAV", "false");
    m.AchievementTracking("Found the elf");
    ASSERT_EQ(analytics.AchievementData.size(), 2u);
    // With no account stored the user entry is still sent, with an empty name, so the device model
    // keeps its place at index 1.
    EXPECT_EQ(analytics.AchievementData[0], (std::pair<std::string, std::string>{"user:", ""}));
    auto account = std::make_shared<AccountEntity>();
    account->Username = "ada@museum.example";
    m.SetPreference("Account", account);
    m.AchievementTracking("Found the elf");
    // Index 0 now shows the new name because the recorder holds the data of the latest call, not a
    // growing list.
    EXPECT_EQ(analytics.AchievementData[0].second, "ada@museum.example");
    EXPECT_EQ(analytics.AchievementData[1].first, "Device Model:");
}

TEST_F(ManagerFixture, LoadSceneReportsEachFrameAndRunsTheContinuationOnce) {
    RecordingAnalytics& analytics = world.Fakes.Analytics;
    auto& m = Make("QUAV", "false");
    auto& scenes = world.runtime.Scenes();
    for (const char* name : {"Gallery", "Shop"})
        scenes.Register(name, [name](Scene& s) { s.CreateRoot(std::string(name) + "Root"); });
    auto& caller = world.runtime.CreateObject("Caller").AddComponent<Caller>();
    std::vector<LoadEventPayload> reports;
    m.OnLoadEvent.Subscribe([&](const LoadEventPayload& p) { reports.push_back(p); });
    int continued = 0;
    bool loadedWhenContinued = false;
    auto continuation = [&] {
        ++continued;
        // Recorded inside the continuation, because a check made after the frame could not tell
        // whether the scene was loaded before or after the callback ran.
        loadedWhenContinued = scenes.IsLoaded("Gallery");
    };

    caller.StartRoutine(m.LoadScene("Gallery", LoadSceneMode::Additive, continuation));
    // The first report comes at once; the scene is built and live in the next frame, which
    // reports it complete.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Progress, 0.0f);
    EXPECT_FALSE(reports[0].Complete);
    world.Frames(1);
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(loadedWhenContinued);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].Progress, 1.0f);
    EXPECT_TRUE(reports[1].Complete);
    for (const auto& report : reports)
        EXPECT_EQ(report.EventTag, "Gallery");
    // Further frames prove that neither the continuation nor the completion report is repeated.
    world.Frames(3);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(analytics.Visits, std::vector<std::string>{"Load Scene:Gallery"});

    // Already loaded: it becomes the active scene and the continuation runs at once, unreported.
    scenes.LoadScene("Shop", LoadSceneMode::Additive);
    world.Frames(1);
    // Making Shop active first gives the next call something to change; otherwise Gallery could
    // already be the active scene and the check would prove nothing.
    ASSERT_TRUE(scenes.SetActiveScene("Shop"));
    reports.clear();
    caller.StartRoutine(m.LoadScene("Gallery", LoadSceneMode::Additive, continuation));
    EXPECT_EQ(continued, 2); // in the same step
    EXPECT_EQ(scenes.GetActiveScene()->Name(), "Gallery");
    world.Frames(3);
    EXPECT_TRUE(reports.empty());
    // Still the one visit from the first load: switching to a loaded scene is not recorded again.
    EXPECT_EQ(analytics.Visits.size(), 1u);
}

TEST_F(ManagerFixture, PreloadSceneLoadsSilentlyOnce) {
    RecordingAnalytics& analytics = world.Fakes.Analytics;
    auto& m = Make("QUAV", "false");
    auto& scenes = world.runtime.Scenes();
    scenes.Register("Gallery", [](Scene& s) { s.CreateRoot("GalleryRoot"); });
    auto& caller = world.runtime.CreateObject("Caller").AddComponent<Caller>();
    size_t reports = 0;
    m.OnLoadEvent.Subscribe([&](const LoadEventPayload&) { ++reports; });

    caller.StartRoutine(m.PreloadScene("Gallery", LoadSceneMode::Additive));
    EXPECT_FALSE(scenes.IsLoaded("Gallery")); // it takes a frame
    world.Frames(1);
    EXPECT_TRUE(scenes.IsLoaded("Gallery"));
    // The preload has its own label, with a blank after the colon, which keeps it apart from the
    // "Load Scene:" visits.
    EXPECT_EQ(analytics.Visits, std::vector<std::string>{"PreLoad Scene: Gallery"});
    // Loaded already: nothing happens.
    caller.StartRoutine(m.PreloadScene("Gallery", LoadSceneMode::Additive));
    world.Frames(3);
    EXPECT_EQ(analytics.Visits.size(), 1u);
    EXPECT_EQ(scenes.LoadedScenes().size(), 2u); // the test's own scene and the gallery, once
    EXPECT_EQ(reports, 0u);
}

TEST_F(ManagerFixture, BackKeyRunsTheTopActionAndTheBottomOneQuits) {
    auto& m = Make("QUAV", "false");
    world.Frames(1); // Start pushes the quit entry
    bool closed = false;
    // OneWay lies above the quit entry, so the first Escape runs this action and removes it,
    // leaving quit for the second.
    m.SetBackButtonAction(Layer::OneWay, [&] { closed = true; });
    world.runtime.GetInput().PressKey(KeyCode::Escape);
    // The key is let go so that the PressKey below counts as a new press and not as one held down.
    world.runtime.GetInput().ReleaseKey(KeyCode::Escape);
    world.Frames(2);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(world.runtime.IsQuitRequested());
    world.runtime.GetInput().PressKey(KeyCode::Escape);
    world.Frames(1);
    EXPECT_TRUE(world.runtime.IsQuitRequested());
}

// Encoding as the service does it: the inverse of the app's decoding.
std::string Encode(const std::string& plain, int shift) {
    // Shifts one character at a time, so the result has the length of the input.
    std::string out;
    for (char c : plain)
        out += Cipher(c, shift);
    return out;
}

TEST(ServiceKey, DecodingRotatesLettersBackAndKeepsEverythingElse) {
    // With shift 1, D becomes C, b becomes a and c becomes b, while digits and signs pass through.
    // The next two lines cover the wrap: "a" back by 1 is "z", and "A" back by 25 is "B". Case is
    // kept.
    EXPECT_EQ(DecodeAzureServiceKey("Dbc09=+/", 1), "Cab09=+/");
    EXPECT_EQ(DecodeAzureServiceKey("a", 1), "z");
    EXPECT_EQ(DecodeAzureServiceKey("A", 25), "B");
    const std::string key = "QvM-demo-Key=09+/zZaA";
    // 1 to 25 are all the rotations of a 26-letter alphabet that change a letter.
    for (int s = 1; s <= 25; ++s) {
        std::string encoded = Encode(key, s);
        EXPECT_EQ(encoded.size(), key.size());
        EXPECT_EQ(DecodeAzureServiceKey(encoded, s), key) << s;
    }
}

} // namespace
