/*
 * Exercises asynchronous scene loading and unloading by stepping a runtime frame by frame. The
 * fixture registers three scenes whose builders each create one root with a recorder, so the
 * shared journal shows when objects come alive and go away. Tests start an operation, step until
 * it reports done, then look at the loaded scenes, the active scene and the journal. They also
 * cover held activation, extra builders added to a scene, objects kept across scenes and queued
 * operations.
 */
#include "Recorder.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Zorva;
using Zorva::Testing::Recorder;

namespace {

constexpr double Frame = 1.0 / 60.0;

struct SceneFixture : ::testing::Test {
    std::vector<std::string> journal; // outlives the runtime, whose shutdown still writes to it
    Runtime runtime;
    void SetUp() override {
        for (const char* name : {"Boot", "Main", "Overlay"}) {
            // The name is a pointer to a string literal, so copying it into the builder stays
            // valid after the loop. The builder also holds the fixture, whose journal it passes on
            // at each build.
            runtime.Scenes().Register(name, [this, name](Scene& s) {
                s.CreateRoot(std::string(name) + "Root").AddComponent<Recorder>(journal, name);
            });
        }
    }
    // The frame limit keeps a stuck operation from looping for ever.
    void RunUntilDone(const std::shared_ptr<AsyncOperation>& op, int maxFrames = 20) {
        for (int i = 0; i < maxFrames && !op->IsDone; ++i)
            runtime.Step(Frame);
        // A fatal assertion returns from this helper alone; the calling test is marked failed but
        // carries on.
        ASSERT_TRUE(op->IsDone);
    }
};

TEST_F(SceneFixture, ProgressSpreadsOverFramesAndActivationCanBeHeld) {
    auto op = runtime.Scenes().LoadSceneAsync("Main");
    op->AllowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        runtime.Step(Frame);
        progress.push_back(op->Progress);
    }
    using ::testing::FloatNear;
    // Loading takes three frames of about 0.3 each. Progress then stays at 0.9 for as long as
    // activation is held back.
    EXPECT_THAT(progress,
                ::testing::ElementsAre(FloatNear(0.3f, 1e-6), FloatNear(0.6f, 1e-6), 0.9f, 0.9f, 0.9f, 0.9f));
    EXPECT_FALSE(op->IsDone);
    EXPECT_FALSE(runtime.Scenes().IsLoaded("Main"));
    EXPECT_TRUE(journal.empty()); // built, but nothing runs before activation

    op->AllowSceneActivation = true;
    // One step is enough once activation is allowed, because the scene is already built; progress
    // goes from 0.9 to 1.
    runtime.Step(Frame);
    EXPECT_TRUE(op->IsDone);
    EXPECT_FLOAT_EQ(op->Progress, 1.0f);
    EXPECT_TRUE(runtime.Scenes().IsLoaded("Main"));
    EXPECT_EQ(runtime.Scenes().GetActiveScene()->Name(), "Main");
}

TEST_F(SceneFixture, AdditionsRunAfterTheBuilderEachTimeTheSceneIsBuilt) {
    std::vector<std::string> built;
    runtime.Scenes().Extend("Main", [&](Scene& s) {
        // The scene's own objects are there, and nothing runs yet.
        built.push_back(s.Find("MainRoot") ? "first sees MainRoot" : "first sees nothing");
        EXPECT_FALSE(s.IsLive());
        s.CreateRoot("Addition").AddComponent<Recorder>(journal, "Addition");
    });
    // Additions run in the order they were added, so this one finds what the first created. It
    // throws after noting that, to show that the error stays confined to the addition.
    runtime.Scenes().Extend("Main", [&](Scene& s) {
        built.push_back(s.Find("Addition") ? "second sees Addition" : "second sees nothing");
        throw std::runtime_error("a faulty addition");
    });
    // Extending a name that has no registered scene is accepted, and the callback does not run
    // during the loads below.
    runtime.Scenes().Extend("Nowhere", [&](Scene&) { built.push_back("an unregistered scene"); });

    RunUntilDone(runtime.Scenes().LoadSceneAsync("Main"));
    EXPECT_THAT(built, ::testing::ElementsAre("first sees MainRoot", "second sees Addition"));
    EXPECT_NE(runtime.Scenes().Find("Addition"), nullptr); // a throwing addition does not stop the load
    EXPECT_THAT(journal, ::testing::Contains("Addition.Awake"));

    // Loading another scene in the default mode drops Main, so the next load has to build it
    // afresh. Two additions over two builds give the four entries.
    RunUntilDone(runtime.Scenes().LoadSceneAsync("Boot"));
    RunUntilDone(runtime.Scenes().LoadSceneAsync("Main"));
    EXPECT_EQ(built.size(), 4u);
    EXPECT_NE(runtime.Scenes().Find("Addition"), nullptr);
}

TEST_F(SceneFixture, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    RunUntilDone(runtime.Scenes().LoadSceneAsync("Boot"));
    auto* bootRoot = runtime.Scenes().Find("BootRoot");
    ASSERT_NE(bootRoot, nullptr);
    auto& keeper = runtime.CreateObject("Keeper");
    keeper.KeepAcrossScenes();
    // A plain reference cannot tell whether its object still exists, so survival is checked
    // through a Ref.
    Ref<GameObject> keeperRef(keeper);

    RunUntilDone(runtime.Scenes().LoadSceneAsync("Main"));
    EXPECT_FALSE(runtime.Scenes().IsLoaded("Boot"));
    EXPECT_EQ(runtime.Scenes().Find("BootRoot"), nullptr);
    EXPECT_TRUE(keeperRef);
    EXPECT_THAT(journal, ::testing::Contains("Boot.OnDestroy"));

    RunUntilDone(runtime.Scenes().LoadSceneAsync("Overlay", LoadSceneMode::Additive));
    EXPECT_TRUE(runtime.Scenes().IsLoaded("Main"));
    EXPECT_TRUE(runtime.Scenes().IsLoaded("Overlay"));
    EXPECT_EQ(runtime.Scenes().GetActiveScene()->Name(), "Main"); // additive keeps the active scene
    EXPECT_TRUE(runtime.Scenes().SetActiveScene("Overlay"));
    // New objects go into the active scene, so this one belongs to Overlay and not to Main,
    // although both are loaded.
    EXPECT_EQ(runtime.CreateObject("New").OwnerScene().Name(), "Overlay");

    journal.clear();
    RunUntilDone(runtime.Scenes().UnloadSceneAsync("Overlay"));
    EXPECT_FALSE(runtime.Scenes().IsLoaded("Overlay"));
    // Unloading takes a single frame and comes before that frame's updates: Overlay is torn down
    // first, then Main gets its one Update.
    EXPECT_THAT(journal, ::testing::ElementsAre("Overlay.OnDisable", "Overlay.OnDestroy", "Main.Update"));
    // The active scene was the one unloaded, so the remaining scene has to take over that role.
    EXPECT_EQ(runtime.Scenes().GetActiveScene()->Name(), "Main");
}

TEST_F(SceneFixture, UnknownSceneFailsAtOnce) {
    auto op = runtime.Scenes().LoadSceneAsync("Nowhere");
    // Done without any frame stepped, so waiting for IsDone is not enough to know that a load
    // worked; Failed has to be checked as well.
    EXPECT_TRUE(op->IsDone);
    EXPECT_TRUE(op->Failed);
}

TEST_F(SceneFixture, OperationsRunOneAfterAnother) {
    auto first = runtime.Scenes().LoadSceneAsync("Main");
    auto second = runtime.Scenes().LoadSceneAsync("Overlay", LoadSceneMode::Additive);
    RunUntilDone(first);
    // Both were requested before the first frame, yet the second waits its turn. It is additive,
    // so Main is still loaded once it has finished.
    EXPECT_FALSE(second->IsDone);
    RunUntilDone(second);
    EXPECT_TRUE(runtime.Scenes().IsLoaded("Main"));
}

} // namespace
