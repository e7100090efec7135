/*
 * Checks the tween scheduler by stepping a runtime by hand and comparing the values its tweens
 * hand out. Each runtime has one scheduler, and time moves only through Step and Advance, so the
 * expected values can be worked out exactly. The tests go from the ease curves and frame timing to
 * delays, object tweens, ownership, cancelling and failing callbacks. Most of them collect values
 * through the fixture's recorder, and those needing a clean clock for each case make a runtime of
 * their own.
 */
#include "platform/base/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace Zorva;

namespace {

constexpr double Frame = 1.0 / 60.0;

// Starts tweens from Update, as components do.
class Starter : public Component {
public:
    std::function<void()> OnFirstUpdate;

protected:
    void Update() override {
        // The exchange empties the member before the call, so the function runs on one Update only
        // and may set a new one for the next.
        if (auto fn = std::exchange(OnFirstUpdate, nullptr))
            fn();
    }
};

struct TweenFixture : ::testing::Test {
    Runtime runtime;
    // Bound to the scheduler of the runtime above, so the runtime has to be declared first.
    Tweens& tweens = Tweens::Of(runtime);
    std::vector<float> steps;
    int completions = 0;

    // Tweens sharing this recorder append to the same list, in the order they are stepped.
    std::function<void(float)> Record() {
        return [this](float v) { steps.push_back(v); };
    }
};

struct EaseCase {
    TweenEase Ease;
    // Eased progress at 0.25, 0.5 and 0.75, from the curves' textbook formulas.
    float At25, At50, At75;
};

// Spring: s(t) = (sin(pi t (0.2 + 2.5 t^3)) (1 - t)^2.2 + t) (1 + 1.2 (1 - t)).
const EaseCase EaseCases[] = {
    {TweenEase::Linear, 0.25f, 0.5f, 0.75f},
    {TweenEase::InQuad, 0.0625f, 0.25f, 0.5625f},
    {TweenEase::OutQuad, 0.4375f, 0.75f, 0.9375f},
    {TweenEase::InOutQuad, 0.125f, 0.5f, 0.875f},
    {TweenEase::InCubic, 0.015625f, 0.125f, 0.421875f},
    {TweenEase::OutCubic, 0.578125f, 0.875f, 0.984375f},
    {TweenEase::InOutCubic, 0.0625f, 0.5f, 0.9375f},
    {TweenEase::InBack, -0.0641366f, -0.0876975f, 0.1825903f},
    {TweenEase::OutBack, 0.8174097f, 1.0876975f, 1.0641366f},
    {TweenEase::InOutBack, -0.0996818f, 0.5f, 1.0996818f},
    {TweenEase::InOutExpo, 0.015625f, 0.5f, 0.984375f},
    {TweenEase::Spring, 0.6633367f, 1.0510158f, 0.9863451f},
};

TEST_F(TweenFixture, EachEaseGivesItsCurveAtGivenTimesAndEndsExactly) {
    for (const EaseCase& c : EaseCases) {
        Runtime local;
        std::vector<float> values;
        bool completed = false;
        // From 10 to 210, so the curve shows as 10 + 200 * eased.
        Tweens::Of(local)
            .Value(10.0f, 210.0f, 1.0f, [&](float v) { values.push_back(v); })
            .SetEase(c.Ease)
            .OnComplete([&] { completed = true; });
        // Four quarter steps fill the one second of the tween. The fifth shows that no value
        // follows the end.
        for (int i = 0; i < 5; ++i)
            local.Step(0.25);
        ASSERT_EQ(values.size(), 4u) << int(c.Ease);
        // OutQuad at 0.25, for example, is 0.4375 and so gives 10 + 200 * 0.4375 = 97.5. The back
        // curves leave the range: InBack gives about -2.8 here.
        EXPECT_NEAR(values[0], 10 + 200 * c.At25, 2e-3) << int(c.Ease);
        EXPECT_NEAR(values[1], 10 + 200 * c.At50, 2e-3) << int(c.Ease);
        EXPECT_NEAR(values[2], 10 + 200 * c.At75, 2e-3) << int(c.Ease);
        // Compared without tolerance: the last step must hand out the end value itself, not one
        // computed through the curve.
        EXPECT_EQ(values[3], 210.0f) << int(c.Ease);
        EXPECT_TRUE(completed);
    }
}

TEST_F(TweenFixture, TheDefaultEaseIsOutQuadAndSpringOvershoots) {
    EXPECT_EQ(Tweens::DefaultEase, TweenEase::OutQuad);
    tweens.Value(0.0f, 100.0f, 1.0f, Record());
    runtime.Step(0.25);
    // OutQuad at a quarter is 1 - 0.75 * 0.75 = 0.4375, hence 43.75 of 100.
    EXPECT_NEAR(steps.back(), 43.75f, 1e-3);

    float peak = 0;
    for (int i = 1; i < 100; ++i)
        peak = std::max(peak, EvaluateEase(TweenEase::Spring, float(i) / 100));
    EXPECT_GT(peak, 1.02f);
    // These curves do not reach 0 and 1 exactly by their formulas alone or pass 1 on the way, so
    // their ends are checked for equality.
    for (TweenEase ease : {TweenEase::Spring, TweenEase::InOutExpo, TweenEase::OutBack}) {
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
    }
}

TEST_F(TweenFixture, ARunningTweenAsksForEveryFrame) {
    EXPECT_EQ(runtime.NextDueTime(), Runtime::Never) << runtime.DescribeNextDue();
    tweens.Value(0.0f, 1.0f, 0.5f, Record());
    // A due time at or before the present means the next frame is wanted at once. When the tween
    // has ended, nothing is due again.
    EXPECT_LE(runtime.NextDueTime(), runtime.Time());
    EXPECT_EQ(runtime.DescribeNextDue(), "tweens (next frame)");
    runtime.Advance(0.6);
    EXPECT_EQ(runtime.NextDueTime(), Runtime::Never) << runtime.DescribeNextDue();
}

TEST_F(TweenFixture, SixtyFramesASecondEndOnTheExactValueOnTheLastFrame) {
    for (TweenEase ease : {TweenEase::InOutExpo, TweenEase::Spring, TweenEase::Linear}) {
        Runtime local;
        std::vector<Vector2> values;
        int done = 0;
        Tweens::Of(local)
            .Value(Vector2{0.1f, -3}, Vector2{199.9f, 123.456f}, 0.5f,
                   [&](Vector2 v) { values.push_back(v); })
            .SetEase(ease)
            .OnComplete([&] { ++done; });
        // Sixtieths of a second have no exact binary form, so thirty of them may add up to
        // slightly less or more than 0.5. The tween must still finish on the last of these frames,
        // not one later.
        local.Advance(0.5, Frame);
        ASSERT_FALSE(values.empty());
        EXPECT_EQ(values.back(), (Vector2{199.9f, 123.456f})) << int(ease);
        EXPECT_EQ(done, 1);
        std::size_t count = values.size();
        local.Advance(0.2, Frame);
        EXPECT_EQ(values.size(), count) << "no steps after the end";
        EXPECT_EQ(done, 1);
    }
}

TEST_F(TweenFixture, ATweenStartedInUpdateStepsTheStartValueInTheSameFrame) {
    auto& starter = runtime.CreateObject("Starter").AddComponent<Starter>();
    // Started during Update, the tween does not count the 0.1 s of the frame it was born in. A
    // tween started between frames does count its first step, as the other tests show.
    starter.OnFirstUpdate = [&] { tweens.Value(5.0f, 15.0f, 0.5f, Record()).SetEase(TweenEase::Linear); };
    runtime.Step(0.1);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0], 5.0f);
    runtime.Step(0.25);
    // Half of the 0.5 s has passed: 5 + 10 * 0.5 = 10.
    EXPECT_NEAR(steps.back(), 10.0f, 1e-4);
}

TEST_F(TweenFixture, DelayHoldsTheFirstStepAndObjectTweensReadTheirStartWhenTheyStart) {
    auto& panel = runtime.CreateObject("Panel");
    panel.Transform().SetAnchoredPosition({0, 0});
    auto move = tweens.Move(panel, {100, 200}, 1.0f).SetEase(TweenEase::Linear).SetDelay(0.5f);
    runtime.Step(0.25);
    // The panel is moved elsewhere during the delay: the tween starts from there.
    panel.Transform().SetAnchoredPosition({50, 0});
    // The total is now 0.45 s, still inside the delay, so the tween is active but has not touched
    // the panel.
    runtime.Step(0.2);
    EXPECT_EQ(panel.Transform().AnchoredPosition(), (Vector2{50, 0}));
    EXPECT_TRUE(move.IsActive());
    runtime.Step(0.05); // 0.5 s: the start value
    EXPECT_EQ(panel.Transform().AnchoredPosition(), (Vector2{50, 0}));
    runtime.Step(0.25);
    runtime.Step(0.25);
    // Half a second into the move, x is halfway from 50 to 100 and y halfway from 0 to 200. Had
    // the start been read when the tween was made, x would be 50.
    EXPECT_NEAR(panel.Transform().AnchoredPosition().x, 75, 1e-3);
    EXPECT_NEAR(panel.Transform().AnchoredPosition().y, 100, 1e-3);
    runtime.Advance(0.6, 0.1);
    EXPECT_EQ(panel.Transform().AnchoredPosition(), (Vector2{100, 200}));
    EXPECT_FALSE(move.IsActive());
}

// The target is a plain number to count towards: -350 degrees is almost a full turn backwards, not
// a short turn of 10 degrees forwards.
TEST_F(TweenFixture, RotationTakesTheAngleAsItIsWithoutWrapping) {
    auto& earth = runtime.CreateObject("Earth");
    tweens.Rotate(earth, -350.0f, 4.0f).SetEase(TweenEase::Linear).SetDelay(0.4f);
    runtime.Advance(0.4 + 2.0, 0.1);
    // Two of the four seconds after the delay give half of -350. One step of 0.1 s turns 8.75
    // degrees, so the tolerance does not hide a step too many or too few.
    EXPECT_NEAR(earth.Transform().LocalRotation(), -175.0f, 0.5f);
    runtime.Advance(2.1, 0.1);
    EXPECT_EQ(earth.Transform().LocalRotation(), -350.0f);
}

TEST_F(TweenFixture, AnOwnerDestroyedMidwayEndsItsTweensSilently) {
    auto& object = runtime.CreateObject("View");
    auto& owner = object.AddComponent<Starter>();
    // This tween is tied to a component by SetOwner, while the move below is tied to the object it
    // moves. Destroying the object must end both.
    auto owned = tweens.Value(0.0f, 1.0f, 1.0f, Record()).SetOwner(owner).OnComplete([&] { ++completions; });
    auto moved = tweens.Move(object, {10, 10}, 1.0f).OnComplete([&] { ++completions; });
    int other = 0;
    tweens.Value(0.0f, 1.0f, 1.0f, [&](float) { ++other; });
    runtime.Step(0.25);
    ASSERT_EQ(steps.size(), 1u);

    object.Destroy();
    runtime.Step(0.25); // the destroy takes effect at the end of this frame
    // Counted after the frame of the destroy, so the test leaves open whether the tween still
    // stepped in it.
    std::size_t count = steps.size();
    runtime.Advance(1.0, 0.25);
    EXPECT_EQ(steps.size(), count);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(owned.IsActive());
    EXPECT_FALSE(moved.IsActive());
    // It ran for 0.25, 0.5, 0.75 and 1.0 s, so it reached its end undisturbed.
    EXPECT_EQ(other, 4) << "tweens of other owners go on";
}

TEST_F(TweenFixture, CancelStopsStepsAndCompletionAndALaterHandleCallIsHarmless) {
    auto handle = tweens.Value(0.0f, 1.0f, 1.0f, Record()).OnComplete([&] { ++completions; });
    runtime.Step(0.25);
    handle.Cancel();
    runtime.Advance(1.0, 0.25);
    EXPECT_EQ(steps.size(), 1u);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    // The tween is gone, but its handle still accepts calls and can be chained. They must do
    // nothing.
    handle.SetEase(TweenEase::Spring).Cancel();

    auto& owner = runtime.CreateObject("Owner");
    tweens.Value(0.0f, 1.0f, 1.0f, Record()).SetOwner(owner);
    tweens.Value(0.0f, 1.0f, 1.0f, Record()).SetOwner(owner);
    tweens.CancelAllOwnedBy(owner);
    runtime.Step(0.25);
    // The one value is from before the cancel. Neither of the owner's two tweens got to step.
    EXPECT_EQ(steps.size(), 1u);
}

TEST_F(TweenFixture, ZeroDurationAppliesTheEndValueInTheNextStep) {
    tweens.Value(3.0f, 7.0f, 0.0f, Record()).OnComplete([&] { ++completions; });
    // A negative duration counts as zero. In both cases the start value 3 is never handed out, and
    // nothing happens until a step runs.
    tweens.Value(3.0f, 7.0f, -1.0f, Record());
    EXPECT_TRUE(steps.empty());
    runtime.Step(Frame);
    EXPECT_EQ(steps, (std::vector<float>{7.0f, 7.0f}));
    EXPECT_EQ(completions, 1);
    runtime.Step(Frame);
    EXPECT_EQ(steps.size(), 2u);
}

TEST_F(TweenFixture, ATweenMadeByACompletionStartsOnTheNextFrameAndAThrowingStepEndsOnlyItself) {
    LogCapture log;
    // The completion adds a tween while the scheduler is stepping. It waits for the next frame
    // even with no duration, so a chain of such tweens cannot run endlessly within one frame.
    tweens.Value(0.0f, 1.0f, 0.0f, Record()).OnComplete([&] { tweens.Value(1.0f, 2.0f, 0.0f, Record()); });
    tweens.Value(0.0f, 1.0f, 1.0f, [](float) { throw std::runtime_error("broken step"); });
    runtime.Step(Frame);
    EXPECT_EQ(steps, (std::vector<float>{1.0f}));
    runtime.Step(Frame);
    EXPECT_EQ(steps, (std::vector<float>{1.0f, 2.0f}));
    // This gives the throwing tween the rest of its second to fail again. A single log entry shows
    // that it was dropped after the first throw.
    runtime.Advance(1.0, 0.25);
    EXPECT_EQ(log.Count("broken step"), 1u);
}

TEST(TweenScheduler, EachRuntimeHasItsOwnAndANewRuntimeStartsAfresh) {
    std::vector<float> steps;
    {
        Runtime first;
        // Ten seconds long, so it is still running when its runtime is destroyed.
        Tweens::Of(first).Value(0.0f, 1.0f, 10.0f, [&](float v) { steps.push_back(v); });
        first.Step(Frame);
        EXPECT_EQ(&Tweens::Of(first), &Tweens::Of(first));
    }
    // The first runtime's scheduler went with it, tweens and all; a runtime made in its place
    // (possibly at the same address) gets a fresh one.
    Runtime second;
    Tweens& tweens = Tweens::Of(second);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    tweens.Value(0.0f, 1.0f, 0.0f, [&](float v) { steps.push_back(v); });
    second.Step(Frame);
    // One value came from each runtime. A third would mean that the first tween had lived on.
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps.back(), 1.0f);
}

} // namespace
