/*
 * Tests the shared tools without a network: which instance holds the singleton, text and link
 * helpers, and the helpers that move, show and clear elements. Time moves when a test steps the
 * runtime, so tween positions can be checked exactly. Destruction takes effect during a step,
 * which is why the tests step before they look. Objects that may be gone by then are watched
 * through a Ref, which turns empty, rather than a plain reference.
 */
#include "core/SharedToolsScript.h"
#include "platform/desktop/system/DesktopSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/fakes/FakeServices.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace Zorva;

namespace {

constexpr double Frame = 1.0 / 60.0;

struct ToolsWorld : ::testing::Test {
    ToolsWorld() {
        // Lets the long steps of the tween tests count in full. With a lower limit a step of 0.5 s
        // would be cut and the expected positions would not be reached.
        runtime.MaximumDeltaTime = 1.0;
        FakeServices::Install(runtime);
    }
    Runtime runtime;

    SharedToolsScript& MakeTools(const char* name = "Tools") {
        return runtime.CreateObject(name).AddComponent<SharedToolsScript>();
    }
};

// Singleton --------------------------------------------------------------------------------------

TEST_F(ToolsWorld, FirstInstanceWinsAndALaterOneDestroysItsObject) {
    SharedToolsScript& first = MakeTools("First");
    // The claim is made while the component is added, with no frame needed.
    EXPECT_EQ(SharedToolsScript::Instance(), &first);

    GameObject& second = runtime.CreateObject("Second");
    Ref<GameObject> secondRef(second);
    second.AddComponent<SharedToolsScript>();
    runtime.Step(Frame);

    // The whole object goes, not just the extra component.
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(SharedToolsScript::Instance(), &first);
}

TEST_F(ToolsWorld, SurvivesSceneChanges) {
    // Filled by the scene builder below, so the copy can be watched after the scene has loaded and
    // the copy has removed itself.
    Ref<GameObject> duplicate;
    runtime.Scenes().Register(
        "Bootloader", [](Scene& scene) { scene.CreateRoot("Tools").AddComponent<SharedToolsScript>(); });
    runtime.Scenes().Register("Main", [&duplicate](Scene& scene) {
        GameObject& other = scene.CreateRoot("Tools again");
        other.AddComponent<SharedToolsScript>();
        duplicate = Ref<GameObject>(other);
    });
    runtime.Scenes().LoadScene("Bootloader");
    // Gives the scene load some frames to finish; the instance does not exist before that.
    runtime.Advance(0.2);
    Ref<SharedToolsScript> tools(SharedToolsScript::Instance());
    ASSERT_TRUE(tools);

    runtime.Scenes().LoadScene("Main"); // single: the bootloader scene goes
    runtime.Advance(0.2);
    ASSERT_FALSE(runtime.Scenes().IsLoaded("Bootloader"));
    EXPECT_TRUE(tools);
    EXPECT_EQ(SharedToolsScript::Instance(), tools.Get());
    // The object has moved out of the scene that made it, which is how it outlives the unloading.
    EXPECT_EQ(&tools->Owner().OwnerScene(), &runtime.Scenes().PersistentScene());
    EXPECT_FALSE(duplicate); // the main scene's copy removed itself
}

TEST_F(ToolsWorld, ANewInstanceMayClaimAfterTheHolderIsGone) {
    SharedToolsScript& first = MakeTools("First");
    first.Owner().Destroy();
    // Destroy takes effect with the step. After it the instance is null rather than pointing at
    // the dead object, and the place is free.
    runtime.Step(Frame);
    EXPECT_EQ(SharedToolsScript::Instance(), nullptr);

    SharedToolsScript& next = MakeTools("Next");
    // A further frame shows that the new holder keeps its place and is not removed as a duplicate.
    runtime.Step(Frame);
    EXPECT_EQ(SharedToolsScript::Instance(), &next);
}

// Text and links through an instance -------------------------------------------------------------

TEST_F(ToolsWorld, NumbersOnlyKeepsTheDigits) {
    SharedToolsScript& tools = MakeTools();
    EXPECT_EQ(tools.NumbersOnlyFromString("(555) 123-4567"), "5551234567");
    // Digits are kept wherever they stand, so the 9 of the extension is joined to the number.
    EXPECT_EQ(tools.NumbersOnlyFromString("+1 555.123 ext 9"), "15551239");
    EXPECT_EQ(tools.NumbersOnlyFromString("no digits"), "");
    EXPECT_EQ(tools.NumbersOnlyFromString(""), "");
}

struct LinkCase {
    std::string Subject;
    std::string Body;
    std::string Link;
};

// Names a failed case by its subject and body. Through PrintToString the line break in one body
// shows as an escape.
void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.Subject) << " / " << ::testing::PrintToString(c.Body);
}

class MailLinks : public ::testing::TestWithParam<LinkCase> {
protected:
    void SetUp() override { runtime.Services().Register<ISystem>(system); }
    // Declared before the runtime, which has it registered by reference, so it is destroyed after
    // it.
    DesktopSystem system{false};
    Runtime runtime;
};

TEST_P(MailLinks, EscapeSubjectAndBody) {
    // The call is static and gets no runtime, so it finds the registered system by itself and
    // needs no tools instance.
    SharedToolsScript::SendEmailViaUrl("guest@museum.example", GetParam().Subject, GetParam().Body);
    // Stops here when nothing was opened, as the next line reads the first entry.
    ASSERT_EQ(system.OpenedUrls().size(), 1u);
    EXPECT_EQ(system.OpenedUrls()[0], GetParam().Link);
}

// A space becomes %20, not a plus sign, and a plus sign becomes %2B. The & in "Q&A?" is escaped to
// %26, since a bare one would begin the next field. An empty field is left out with its separator,
// so two empty ones leave the bare address.
INSTANTIATE_TEST_SUITE_P(
    SubjectAndBody, MailLinks,
    ::testing::Values(LinkCase{"Hello World", "", "mailto:guest@museum.example?subject=Hello%20World"},
                      LinkCase{"", "Line one", "mailto:guest@museum.example?body=Line%20one"},
                      LinkCase{"Q&A?", "1+1=2\nok",
                               "mailto:guest@museum.example?subject=Q%26A%3F&body=1%2B1%3D2%0Aok"},
                      LinkCase{"", "", "mailto:guest@museum.example"}));

TEST(BrowserTest, OpensOnlyNonEmptyUrls) {
    DesktopSystem system(false);
    Runtime runtime;
    runtime.Services().Register<ISystem>(system);
    SharedToolsScript::OpenSystemWebBrowser("");
    SharedToolsScript::OpenSystemWebBrowser("https://shop.museum.example/?a=1");
    // The single entry shows that the empty link was dropped and the other one passed on
    // unchanged.
    EXPECT_EQ(system.OpenedUrls(), (std::vector<std::string>{"https://shop.museum.example/?a=1"}));
}

// Elements ----------------------------------------------------------------------------------------

class Panel : public Component {
public:
    // Records each position the tween reports, so a test can check both the values and how many
    // there were.
    std::vector<Vector2> Steps;
    void UpdatePosition(Vector2 point) {
        Steps.push_back(point);
        Transform().SetAnchoredPosition(point);
    }
};

TEST_F(ToolsWorld, TweenMoveRectMovesThePanelOverTime) {
    GameObject& object = runtime.CreateObject("Tab view");
    Panel& panel = object.AddComponent<Panel>();
    RectTransform& rect = object.Transform();
    rect.SetAnchoredPosition({100, 3840});

    // With a callback the tween hands over positions and the panel does the moving.
    SharedToolsScript::TweenMoveRect(panel, rect, 0, 0, 1.0f,
                                     [&panel](Vector2 p) { panel.UpdatePosition(p); });
    runtime.Step(0.25);
    runtime.Step(0.25);
    runtime.Step(0.5);
    // The tween is over after the third step, at 0.25 + 0.25 + 0.5 = 1 s. This one would add a
    // fourth entry if it were still running.
    runtime.Step(0.5);

    // The default curve (out-quad): 0.4375 of the way at a quarter, 0.75 at half time.
    ASSERT_EQ(panel.Steps.size(), 3u);
    // Out-quad gives 1 - (1 - t)^2, at a quarter 1 - 0.75 * 0.75 = 0.4375, so x has come from 100
    // down to 56.25.
    EXPECT_FLOAT_EQ(panel.Steps[0].x, 100 * (1 - 0.4375f));
    EXPECT_FLOAT_EQ(panel.Steps[0].y, 3840 * (1 - 0.4375f));
    // At half time a quarter of the way is left: 3840 * 0.25 = 960.
    EXPECT_FLOAT_EQ(panel.Steps[1].y, 960);
    EXPECT_EQ(panel.Steps[2], Vector2(0, 0));
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(0, 0));
}

TEST_F(ToolsWorld, TweenMoveRectWithoutCallbackMovesTheRectAndEndsWithTheElement) {
    GameObject& object = runtime.CreateObject("Section");
    RectTransform& rect = object.Transform();
    rect.SetAnchoredPosition({0, 0});
    SharedToolsScript::TweenMoveRect(object, rect, 200, 0, 1.0f);
    runtime.Step(0.5);
    // Half time on the same curve is 0.75 of the way: 200 * 0.75 = 150.
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 150);

    GameObject& other = runtime.CreateObject("Other");
    Panel& panel = other.AddComponent<Panel>();
    // The first argument is the element whose life the tween is tied to. The callback holds a
    // reference to the panel, so it must not run once the panel is gone.
    SharedToolsScript::TweenMoveRect(panel, other.Transform(), 50, 50, 1.0f,
                                     [&panel](Vector2 p) { panel.UpdatePosition(p); });
    runtime.Step(0.25);
    ASSERT_EQ(panel.Steps.size(), 1u);
    other.Destroy();
    runtime.Step(Frame); // destroyed at the end of this frame, after its step
    runtime.Step(0.25);  // no step reaches the destroyed panel (ASan would catch it)
    runtime.Step(1.0);
    // The first tween belongs to another object, so it runs to its end although the second was cut
    // short.
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(200, 0));
}

TEST_F(ToolsWorld, ShowHideAndDestroyChildren) {
    GameObject& list = runtime.CreateObject("List");
    Ref<GameObject> a(list.CreateChild("A"));
    Ref<GameObject> b(list.CreateChild("B"));
    a->CreateChild("A1");

    SharedToolsScript::HideObject(list);
    EXPECT_FALSE(list.ActiveSelf());
    SharedToolsScript::ShowObject(list);
    EXPECT_TRUE(list.ActiveInHierarchy());

    // The children go with the next step, while the list itself has to stay usable.
    SharedToolsScript::DestroyChildren(list);
    runtime.Step(Frame);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(list.ChildCount(), 0u);
    EXPECT_FALSE(list.IsDestroyed());
}

} // namespace
