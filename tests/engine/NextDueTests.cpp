#include "Recorder.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

#include <gtest/gtest.h>

using namespace Zorva;

namespace {

constexpr double Frame = 1.0 / 60.0;

// A component whose Update only reacts to what other work changed.
class Watcher : public Component {
public:
    int Updates = 0;

protected:
    void Awake() override { SetUpdatePace(UpdatePace::OnChange); }
    void Update() override { ++Updates; }
};

// A component that animates: it needs every frame.
class Spinner : public Component {
protected:
    void Update() override {}
};

// Nothing else: no Update of its own.
class Plain : public Component {};

struct NextDueFixture : ::testing::Test {
    Runtime runtime;
    // Runs frames until the next one is not due at once (or gives up).
    void Settle() {
        for (int i = 0; i < 10 && runtime.NextDueTime() <= runtime.Time(); ++i)
            runtime.Step(Frame);
    }
    double In() const { return runtime.NextDueTime() - runtime.Time(); }
};

TEST_F(NextDueFixture, AnIdleWorldIsNeverDue) {
    runtime.CreateObject("Idle").AddComponent<Plain>();
    runtime.CreateObject("Watch").AddComponent<Watcher>();
    EXPECT_LE(runtime.NextDueTime(), runtime.Time()); // they start in the next frame
    Settle();
    EXPECT_EQ(runtime.NextDueTime(), Runtime::Never) << runtime.DescribeNextDue();
    EXPECT_EQ(runtime.DescribeNextDue(), "nothing");
}

TEST_F(NextDueFixture, WhatRunsEveryFrameIsDueAtOnce) {
    auto& spinner = runtime.CreateObject("Spinner").AddComponent<Spinner>();
    Settle();
    EXPECT_LE(runtime.NextDueTime(), runtime.Time());
    EXPECT_NE(runtime.DescribeNextDue().find("Update of Spinner on Spinner"), std::string::npos)
        << runtime.DescribeNextDue();
    spinner.SetEnabled(false);
    EXPECT_EQ(runtime.NextDueTime(), Runtime::Never) << runtime.DescribeNextDue();

    // A scene load waits for a frame; a held activation waits for its caller instead.
    runtime.Scenes().Register("S", [](Scene& s) { s.CreateRoot("Root"); });
    auto op = runtime.Scenes().LoadSceneAsync("S", LoadSceneMode::Additive);
    op->AllowSceneActivation = false;
    EXPECT_EQ(runtime.DescribeNextDue(), "scene load (next frame)");
    runtime.Step(Frame);
    EXPECT_EQ(runtime.NextDueTime(), Runtime::Never) << runtime.DescribeNextDue();
    op->AllowSceneActivation = true;
    EXPECT_LE(runtime.NextDueTime(), runtime.Time());
}

TEST_F(NextDueFixture, RoutinesAndDelayedCallsAreDueWhenTheyResume) {
    auto& owner = runtime.CreateObject("Owner").AddComponent<Watcher>();
    Settle();
    bool ready = false;
    auto waiting = owner.StartRoutine([]() -> Routine { co_await WaitSeconds(2.0); }());
    EXPECT_NEAR(In(), 2.0, 1e-9);
    owner.DelayCall([] {}, 0.5f);
    EXPECT_NEAR(In(), 0.5, 1e-6);
    EXPECT_NE(runtime.DescribeNextDue().find("delayed call of Watcher on Owner"), std::string::npos)
        << runtime.DescribeNextDue();

    // A condition is looked at in every frame; a routine waiting for another one follows it.
    auto polling =
        owner.StartRoutine([](bool& r) -> Routine { co_await WaitUntil([&] { return r; }); }(ready));
    EXPECT_LE(runtime.NextDueTime(), runtime.Time());
    EXPECT_NE(runtime.DescribeNextDue().find("routine of Watcher on Owner"), std::string::npos);
    owner.StopRoutine(polling);
    owner.StartRoutine([](RoutineHandle other) -> Routine { co_await other; }(waiting));
    EXPECT_NEAR(In(), 0.5, 1e-6);
}

TEST_F(NextDueFixture, IdleTimePassesUnclampedAndDueWorkRunsInTheNextFrame) {
    auto& owner = runtime.CreateObject("Owner").AddComponent<Watcher>();
    Settle();
    int fired = 0;
    owner.DelayCall([&] { ++fired; }, 10.0f);
    int updates = owner.Updates;
    // The app sleeps until the call is due, lets that time pass, and runs one frame.
    runtime.PassIdleTime(In());
    runtime.Step(0.001);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(owner.Updates, updates + 1); // OnChange components run in every frame that runs
    EXPECT_EQ(runtime.NextDueTime(), Runtime::Never);
}

TEST_F(NextDueFixture, SourcesHaveTheirSayUntilTheirOwnerGoes) {
    auto& owner = runtime.CreateObject("Owner").AddComponent<Watcher>();
    Settle();
    double wanted = runtime.Time() + 3;
    runtime.AddDueTimeSource(
        "test source", [&] { return wanted; }, owner.LifeTokenOf());
    EXPECT_NEAR(In(), 3.0, 1e-9);
    EXPECT_NE(runtime.DescribeNextDue().find("test source"), std::string::npos);
    wanted = 0;
    EXPECT_LE(runtime.NextDueTime(), runtime.Time());
    owner.Owner().Destroy();
    runtime.Step(Frame);
    EXPECT_EQ(runtime.NextDueTime(), Runtime::Never) << runtime.DescribeNextDue();

    uint64_t id = runtime.AddDueTimeSource("removed", [] { return 0.0; });
    runtime.RemoveDueTimeSource(id);
    EXPECT_EQ(runtime.NextDueTime(), Runtime::Never);
}

} // namespace
