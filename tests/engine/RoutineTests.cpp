/*
 * Drives coroutines owned by a component through a runtime whose clock moves by explicit steps, so
 * waits can be checked frame by frame without real time passing. Small routines write to a journal
 * or bump a counter, and the tests compare that trace after a known number of frames. They cover
 * waiting on frames, seconds, conditions and other routines, then the ways a routine ends early:
 * owner gone or inactive, stopped from inside, or an exception that is logged.
 */
#include "platform/base/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Zorva;
using ::testing::ElementsAre;

namespace {

// Needs no behaviour of its own; it gives routines an owner, whose type and object name appear in
// the log messages checked below.
struct Host : Component {};

struct RoutineFixture : ::testing::Test {
    // Declared before the runtime so that it is destroyed after it; routines hold a reference to
    // this list.
    std::vector<std::string> journal;
    Runtime runtime;
    Host& host = runtime.CreateObject("Host").AddComponent<Host>();
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i)
            runtime.Step(dt);
    }
};

// A coroutine keeps a reference parameter as a reference, so the journal must live as long as the
// routine can still be resumed.
Routine Steps(std::vector<std::string>& journal) {
    journal.push_back("begin");
    co_await NextFrame();
    journal.push_back("frame");
    // With frames of 0.1 s this ends on the third frame after the wait begins: 0.2 falls short of
    // 0.25, 0.3 passes it.
    co_await WaitSeconds(0.25);
    journal.push_back("waited");
}

TEST_F(RoutineFixture, RunsAtOnceThenFollowsTheSteppedClock) {
    auto handle = host.StartRoutine(Steps(journal));
    EXPECT_THAT(journal, ElementsAre("begin"));
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("begin", "frame"));
    Frames(2); // 0.2 s after the wait began
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_TRUE(handle.IsRunning());
    Frames(1); // 0.3 s
    EXPECT_THAT(journal, ElementsAre("begin", "frame", "waited"));
    EXPECT_FALSE(handle.IsRunning());
}

Routine Child(std::vector<std::string>& journal) {
    journal.push_back("child");
    co_await NextFrame();
    journal.push_back("child done");
}

Routine Parent(std::vector<std::string>& journal, bool& flag) {
    // The child runs at once up to its first wait, within the same StartRoutine call. When it
    // finishes, the parent goes on in that same frame, which is why one step adds two journal
    // entries.
    co_await Child(journal);
    journal.push_back("parent after child");
    // The condition captures the flag by reference, so it sees a later change made by the test; a
    // copy would stay false and the wait would not end.
    co_await WaitUntil([&] { return flag; });
    journal.push_back("flag seen");
}

TEST_F(RoutineFixture, AwaitsChildrenAndConditions) {
    bool flag = false;
    host.StartRoutine(Parent(journal, flag));
    EXPECT_THAT(journal, ElementsAre("child"));
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("child", "child done", "parent after child"));
    Frames(3);
    EXPECT_EQ(journal.size(), 3u);
    flag = true;
    Frames(1);
    EXPECT_EQ(journal.back(), "flag seen");
}

Routine Waiter(RoutineHandle other, std::vector<std::string>& journal) {
    co_await other;
    journal.push_back("other finished");
}

TEST_F(RoutineFixture, AwaitsARoutineStartedElsewhere) {
    auto other = host.StartRoutine(Steps(journal));
    host.StartRoutine(Waiter(other, journal));
    // One frame for NextFrame and three for the 0.25 s wait. The waiter resumes within the fourth
    // frame too, with no extra frame after the other routine ends.
    Frames(4);
    EXPECT_THAT(journal, ElementsAre("begin", "frame", "waited", "other finished"));
}

Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

TEST_F(RoutineFixture, EndsWhenItsOwnerIsDestroyedOrDeactivated) {
    int ticks = 0;
    host.StartRoutine(Forever(ticks));
    Frames(2);
    // One tick when the routine starts, then one for each of the two frames.
    EXPECT_EQ(ticks, 3);
    host.Owner().SetActive(false);
    Frames(2);
    // Deactivating ends the routine instead of pausing it: the running count drops to zero, and a
    // new StartRoutine is needed after reactivation.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);

    host.Owner().SetActive(true);
    host.StartRoutine(Forever(ticks));
    host.Owner().Destroy(); // at the end of this frame: the routine still runs once
    Frames(3);
    // Starting again raises 3 to 4, and the frame in which the destruction takes effect raises it
    // to 5. The two frames after that add nothing.
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

Routine StopsItself(Host& host, int& after) {
    co_await NextFrame();
    // Stopping does not cut the routine off in mid-statement. It runs on to its next co_await and
    // is not resumed from there, so the increment is not reached.
    host.StopAllRoutines();
    co_await NextFrame();
    ++after;
}

Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("routine broke");
}

TEST_F(RoutineFixture, StopsFromInsideAndReportsExceptions) {
    LogCapture log;
    int after = 0;
    host.StartRoutine(StopsItself(host, after));
    // A second owner on another object keeps this failure apart from the routine that stops
    // itself, and makes the logged names "Host on Other" distinct.
    runtime.CreateObject("Other").AddComponent<Host>().StartRoutine(Throws());
    Frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(log.Contains("Routine of Host on Other failed: routine broke"));
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

// Taken by value so that the coroutine owns the condition. A reference to the caller's temporary
// would dangle after the first suspension.
Routine WaitsFor(std::function<bool()> condition, bool& resumed) {
    co_await WaitUntil(std::move(condition));
    resumed = true;
}

TEST_F(RoutineFixture, AFailingWaitConditionOrDelayedCallIsNamedInTheLog) {
    LogCapture log;
    bool resumed = false;
    host.StartRoutine(WaitsFor([]() -> bool { throw std::runtime_error("condition broke"); }, resumed));
    // Scheduled through the component, so the log can name its owner. The call made through the
    // runtime below has none, and its message goes without a name.
    host.DelayCall([] { throw std::runtime_error("call broke"); }, 0.1f);
    runtime.CallLater([] { throw std::runtime_error("late call broke"); }, 0.1);
    Frames(3);
    EXPECT_FALSE(resumed); // the routine ends with its condition
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
    // Exactly one entry after three frames shows that a failed condition is not evaluated again.
    EXPECT_EQ(log.Count("Wait condition of Host on Host failed: condition broke"), 1u);
    EXPECT_EQ(log.Count("Delayed call of Host on Host failed: call broke"), 1u);
    EXPECT_EQ(log.Count("Delayed call failed: late call broke"), 1u);
}

TEST_F(RoutineFixture, CannotStartOnAnInactiveObject) {
    LogCapture log;
    host.Owner().SetActive(false);
    int ticks = 0;
    auto handle = host.StartRoutine(Forever(ticks));
    EXPECT_FALSE(handle.IsRunning());
    // A routine normally runs up to its first wait inside StartRoutine; here not even that part of
    // the body may run.
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(log.Contains("is inactive"));
}

} // namespace
