/*
 * Pins down the order in which the runtime calls components: Awake, OnEnable, Start, Update,
 * OnDisable, OnDestroy. Several tests add Recorder components that write to a shared journal,
 * advance the runtime with Step, and compare the journal with the exact expected sequence. Others
 * check that failures are logged with component and path, that the first singleton wins, and that
 * delayed calls follow frame time. Destroy only marks its target; the removal happens in the next
 * Step.
 */
#include "Recorder.h"
#include "platform/base/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Singleton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Zorva;
using ::testing::ElementsAre;
using Zorva::Testing::Recorder;

namespace {

constexpr double Frame = 1.0 / 60.0;

TEST(Lifecycle, SceneComponentsAreAllCreatedBeforeAnyBecomesActive) {
    std::vector<std::string> journal; // outlives the runtime, whose shutdown still writes to it
    Runtime runtime;
    runtime.Scenes().Register("S", [&](Scene& s) {
        auto& a = s.CreateRoot("A");
        a.AddComponent<Recorder>(journal, "a");
        a.CreateChild("B").AddComponent<Recorder>(journal, "b");
        auto& hidden = s.CreateRoot("Hidden");
        // Hidden is switched off before the recorder is added, so its Awake is held back through
        // the load and no h line may appear.
        hidden.SetActive(false);
        hidden.AddComponent<Recorder>(journal, "h");
    });
    std::vector<std::string> atActivation;
    auto op = runtime.Scenes().LoadSceneAsync("S");
    // The copy is taken the moment the load completes, so it shows only the calls made by then;
    // journal itself goes on growing in the same Step.
    op->Completed.Subscribe([&] { atActivation = journal; });
    while (!op->IsDone)
        runtime.Step(Frame);
    EXPECT_THAT(atActivation, ElementsAre("a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"));
    // Start comes before the first Update, in the frame the scene came alive.
    EXPECT_THAT(std::vector(journal.begin() + 4, journal.end()),
                ElementsAre("a.Start", "b.Start", "a.Update", "b.Update"));

    // An inactive object's components are created when it first becomes active.
    journal.clear();
    runtime.Scenes().GetSceneByName("S")->Find("Hidden")->SetActive(true);
    runtime.Step(Frame);
    EXPECT_THAT(journal, ElementsAre("h.Awake", "h.OnEnable", "h.Start", "a.Update", "b.Update", "h.Update"));
}

TEST(Lifecycle, ActivationTogglesEnableAndDisableButStartsOnce) {
    std::vector<std::string> journal; // outlives the runtime, whose shutdown still writes to it
    Runtime runtime;
    auto& parent = runtime.CreateObject("Parent");
    auto& child = parent.CreateChild("Child");
    child.AddComponent<Recorder>(journal, "c");
    runtime.Step(Frame);
    journal.clear();

    parent.SetActive(false);
    // The child's own flag stays set; only the parent's state makes it inactive, so turning the
    // parent on again brings it back.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    runtime.Step(Frame);
    parent.SetActive(true);
    runtime.Step(Frame);
    // The frame spent inactive adds no c.Update, and coming back adds no second c.Start.
    EXPECT_THAT(journal, ElementsAre("c.OnDisable", "c.OnEnable", "c.Update"));
}

TEST(Lifecycle, StartWaitsUntilTheComponentIsEnabled) {
    std::vector<std::string> journal; // outlives the runtime, whose shutdown still writes to it
    Runtime runtime;
    auto& o = runtime.CreateObject("O");
    auto& r = o.AddComponent<Recorder>(journal, "r");
    // The journal shows Awake and OnEnable ahead of this call's OnDisable: AddComponent on an
    // active object had already run them, while Start still waits for a frame.
    r.SetEnabled(false);
    runtime.Step(Frame);
    runtime.Step(Frame);
    EXPECT_THAT(journal, ElementsAre("r.Awake", "r.OnEnable", "r.OnDisable"));
    journal.clear();
    r.SetEnabled(true);
    runtime.Step(Frame);
    EXPECT_THAT(journal, ElementsAre("r.OnEnable", "r.Start", "r.Update"));
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    std::vector<std::string> journal; // outlives the runtime, whose shutdown still writes to it
    Runtime runtime;
    auto& parent = runtime.CreateObject("Parent");
    parent.CreateChild("Child").AddComponent<Recorder>(journal, "c");
    Ref<GameObject> ref(parent);
    runtime.Step(Frame);
    journal.clear();

    parent.Destroy();
    EXPECT_TRUE(ref); // still there until the frame ends
    runtime.Step(Frame);
    EXPECT_FALSE(ref);
    // The object still gets its update in the frame that removes it; disable and destroy follow at
    // the end.
    EXPECT_THAT(journal, ElementsAre("c.Update", "c.OnDisable", "c.OnDestroy"));
    EXPECT_EQ(runtime.Scenes().GetActiveScene()->Find("Parent"), nullptr);
}

TEST(Lifecycle, AComponentCanBeDestroyedAloneAtTheEndOfTheFrame) {
    std::vector<std::string> journal;
    Runtime runtime;
    auto& o = runtime.CreateObject("O");
    auto& gone = o.AddComponent<Recorder>(journal, "gone");
    o.AddComponent<Recorder>(journal, "kept");
    Ref<Component> ref(gone);
    runtime.Step(Frame);
    journal.clear();
    gone.Destroy();
    EXPECT_TRUE(ref);
    runtime.Step(Frame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.GetComponent<Recorder>(), o.Components()[0].get());
    EXPECT_EQ(o.Components().size(), 1u);
    EXPECT_THAT(journal, ElementsAre("gone.Update", "kept.Update", "gone.OnDisable", "gone.OnDestroy"));
}

TEST(Lifecycle, ExceptionsInComponentsAreLoggedAndTheFrameGoesOn) {
    struct Faulty : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    struct Counter : Component {
        int Updates = 0;
        void Update() override { ++Updates; }
    };
    Runtime runtime;
    LogCapture log;
    runtime.CreateObject("F").AddComponent<Faulty>();
    auto& counter = runtime.CreateObject("C").AddComponent<Counter>();
    runtime.Step(Frame);
    runtime.Step(Frame);
    EXPECT_EQ(counter.Updates, 2);
    // One line for each of the two frames: a throwing component keeps being updated and is not
    // switched off.
    EXPECT_EQ(log.Count("Update of Faulty on F failed: boom"), 2u);
}

TEST(Lifecycle, ACallThatThrowsIsNamedByItsComponentAndPath) {
    struct Thrower : Component {
        void Awake() override { throw std::runtime_error("awake broke"); }
        void OnEnable() override { throw std::runtime_error("enable broke"); }
        void Start() override { throw std::runtime_error("start broke"); }
        void OnDisable() override { throw std::runtime_error("disable broke"); }
        void OnDestroy() override { throw std::runtime_error("destroy broke"); }
    };
    Runtime runtime;
    LogCapture log;
    GameObject& root = runtime.CreateObject("Root");
    root.CreateChild("Child").AddComponent<Thrower>();
    runtime.Step(Frame);
    root.Destroy();
    runtime.Step(Frame);
    // A throw in Awake or OnEnable does not cancel the later calls: each of the five runs once,
    // and the path in the line leads down from the root object.
    for (const char* line : {"Awake of Thrower on Root/Child failed: awake broke",
                             "OnEnable of Thrower on Root/Child failed: enable broke",
                             "Start of Thrower on Root/Child failed: start broke",
                             "OnDisable of Thrower on Root/Child failed: disable broke",
                             "OnDestroy of Thrower on Root/Child failed: destroy broke"})
        EXPECT_EQ(log.Count(line), 1u) << line;
}

class Manager : public Component, public Singleton<Manager> {
public:
    bool Claimed = false;

protected:
    void Awake() override { Claimed = ClaimInstance(); }
};

TEST(Lifecycle, SingletonFirstWinsAndIsClearedWhenDestroyed) {
    Runtime runtime;
    auto& first = runtime.CreateObject("First").AddComponent<Manager>();
    auto& secondObject = runtime.CreateObject("Second");
    Ref<GameObject> second(secondObject);
    secondObject.AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &first);
    runtime.Step(Frame);
    EXPECT_FALSE(second); // the later one destroyed its own object

    first.Owner().Destroy();
    runtime.Step(Frame);
    EXPECT_EQ(Manager::Instance(), nullptr);
    // With the slot empty again, the next Manager to wake can claim it.
    auto& third = runtime.CreateObject("Third").AddComponent<Manager>();
    EXPECT_TRUE(third.Claimed);
    EXPECT_EQ(Manager::Instance(), &third);
}

TEST(Lifecycle, DelayedCallsFollowFrameTimeAndEndWithTheirComponent) {
    struct Host : Component {};
    Runtime runtime;
    auto& host = runtime.CreateObject("H").AddComponent<Host>();
    std::vector<double> fired;
    host.DelayCall([&] { fired.push_back(runtime.Time()); }, 0.5f);
    int repeats = 0;
    host.DelayCall([&] { ++repeats; }, 0.25f, 0.25f);
    int unowned = 0;
    runtime.CallLater([&] { ++unowned; }, 2.0);

    // Time reaches 0.49, just short of 0.5; the next call takes it to 0.51. A call fires on a
    // frame, so its recorded time may be one 0.01 step late, which the tolerance of 0.011 allows.
    runtime.Advance(0.49, 0.01);
    EXPECT_TRUE(fired.empty());
    runtime.Advance(0.02, 0.01);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0], 0.5, 0.011);
    runtime.Advance(0.5, 0.01); // t = 1.01: repeats at .25 .5 .75 1.0
    EXPECT_EQ(repeats, 4);

    // From about 1.01 the clock runs on to 3.01: the repeat ends with its component and stays at
    // 4, while the call made on the runtime has no owner and still fires once 2.0 is reached.
    host.Owner().Destroy();
    runtime.Advance(2.0, 0.05);
    EXPECT_EQ(repeats, 4);
    EXPECT_EQ(unowned, 1);
}

TEST(Lifecycle, HitDeltaTimeIsClamped) {
    Runtime runtime;
    // Five seconds in one Step still count as one frame, and the delta is cut to MaximumDeltaTime
    // rather than split into several updates.
    runtime.Step(5.0);
    EXPECT_FLOAT_EQ(runtime.DeltaTime(), float(runtime.MaximumDeltaTime));
    EXPECT_EQ(runtime.FrameCount(), 1u);
}

} // namespace
