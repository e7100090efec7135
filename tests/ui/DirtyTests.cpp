// What marks an element to be drawn again, and what its canvas hears of it.
#include "platform/engine/GameObject.h"
#include "platform/engine/Revision.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Zorva;

namespace {

// Members are built in the order they are declared and each needs the one before it: the canvas
// comes from the runtime's scene, the object from the canvas, the image from the object.
// Reordering them would read references that are not bound yet.
struct Dirty : ::testing::Test {
    Runtime runtime;
    Canvas& canvas = Ui::MakeCanvas(*runtime.Scenes().GetActiveScene(), "Canvas");
    GameObject& object = Ui::MakeObject(canvas.Owner(), "Element", {0, 0}, {0, 0}, {100, 50});
    Image& image = Ui::MakeImage(object, Color::White());
    Text& text = Ui::MakeText(Ui::MakeFill(object, "Label"), "Hello", 40);

    // As the display does once it drew everything.
    void Draw() {
        image.MarkDrawn({0, 0, 100, 50});
        text.MarkDrawn({0, 0, 100, 50});
        // Throws away the damage gathered so far, so the next TakeDamage tells just what the test
        // itself caused.
        canvas.TakeDamage();
    }
};

// Apply must set a fixed value that differs from the one the fixture starts with, such as 30 for a
// font size of 40: the test calls it twice and expects a change the first time and none the
// second.
struct Change {
    const char* Name;
    std::function<void(Dirty&)> Apply;
    bool OnText; // else on the image
};

class EverySetter : public Dirty, public ::testing::WithParamInterface<Change> {};

TEST_P(EverySetter, ANewValueMarksTheElementAndTheSameValueDoesNot) {
    const Change& change = GetParam();
    // The cast gives both branches a common type; Text and Image alone offer none for the
    // conditional to settle on.
    Graphic& element = change.OnText ? static_cast<Graphic&>(text) : image;
    Draw();
    uint64_t before = Revision::Current();
    change.Apply(*this);
    EXPECT_TRUE(element.IsDirty()) << change.Name;
    EXPECT_GT(Revision::Current(), before);
    CanvasDamage damage = canvas.TakeDamage();
    // Stops here when the count is wrong, since the next line indexes the list.
    ASSERT_EQ(damage.Rects.size(), 1u); // where it was drawn
    EXPECT_EQ(damage.Rects[0], (Rect{0, 0, 100, 50}));

    // Drawing clears the mark of the first round, so a mark found below could come just from
    // setting the value again.
    Draw();
    before = Revision::Current();
    change.Apply(*this);
    EXPECT_FALSE(element.IsDirty()) << change.Name;
    EXPECT_EQ(Revision::Current(), before);
}

// Shared by both calls of the sprite setter. A picture made inside the lambda would be a new
// object the second time, not the same value.
const auto picture = std::make_shared<const Picture>(4, 4);

// The names end up in the test names, so they must be unique and hold nothing but letters, digits
// or underscores. The flag must match the element the lambda changes.
INSTANTIATE_TEST_SUITE_P(
    Setters, EverySetter,
    ::testing::Values(Change{"Colour", [](Dirty& d) { d.image.SetColor(Color::Black()); }, false},
                      Change{"Tint",
                             [](Dirty& d) {
                                 d.image.SetTint({0.5f, 0.5f, 0.5f, 1});
                             },
                             false},
                      Change{"Sprite", [](Dirty& d) { d.image.SetSprite(picture); }, false},
                      Change{"Aspect", [](Dirty& d) { d.image.SetPreserveAspect(true); }, false},
                      Change{"Corners", [](Dirty& d) { d.image.SetCornerRadius(12); }, false},
                      Change{"Text", [](Dirty& d) { d.text.SetText("Goodbye"); }, true},
                      Change{"Size", [](Dirty& d) { d.text.SetFontSize(30); }, true},
                      Change{"Weight", [](Dirty& d) { d.text.SetWeight(FontWeight::Bold); }, true},
                      Change{"Family", [](Dirty& d) { d.text.SetFamily(FontFamily::Icons); }, true},
                      Change{"Alignment", [](Dirty& d) { d.text.SetAlignment(Alignment::LowerRight); }, true},
                      Change{"Wrap", [](Dirty& d) { d.text.SetWrap(false); }, true},
                      Change{"Caret", [](Dirty& d) { d.text.SetShowCaret(true); }, true}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.Name); });

TEST_F(Dirty, AnElementReportsWhereItWasDrawnOnceUntilItIsDrawnAgain) {
    Draw();
    image.SetColor(Color::Black());
    image.SetCornerRadius(8);
    // Two changes since the last drawing still give one rectangle, and taking it leaves nothing of
    // them for the next call.
    EXPECT_EQ(canvas.TakeDamage().Rects.size(), 1u);
    image.MarkDrawn({10, 10, 100, 50});
    // Hidden, it leaves the place it was drawn at.
    object.SetActive(false);
    CanvasDamage damage = canvas.TakeDamage();
    ASSERT_EQ(damage.Rects.size(), 2u); // the image's new place, and the text's
    EXPECT_EQ(damage.Rects[0], (Rect{10, 10, 100, 50}));
    // Shown again, it was on no screen: nothing old to report.
    object.SetActive(true);
    // It needs drawing although no rectangle follows: the place it left was already handed over
    // when it was hidden.
    EXPECT_TRUE(image.IsDirty());
    EXPECT_TRUE(canvas.TakeDamage().Rects.empty());
}

TEST_F(Dirty, FadesAndDrawingOrderTouchTheWholeCanvas) {
    auto& group = object.AddComponent<CanvasGroup>();
    // Comes after the group is added, so damage from adding it cannot pass for damage from the
    // fade.
    Draw();
    group.SetAlpha(0.5f);
    EXPECT_TRUE(canvas.TakeDamage().Whole);
    group.SetAlpha(0.5f);
    // Holds for two reasons: the alpha is the same, and the call before took the flag with it.
    EXPECT_FALSE(canvas.TakeDamage().Whole);
    canvas.SetSortingOrder(5);
    EXPECT_TRUE(canvas.TakeDamage().Whole);
    // What neither draws nor moves changes nothing on screen.
    uint64_t before = Revision::Current();
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    image.SetRaycastTarget(false);
    EXPECT_EQ(Revision::Current(), before);
}

TEST_F(Dirty, TheCaretBlinksOnFrameTimeAndEachTurnMarksTheText) {
    constexpr double Frame = 1.0 / 60.0;
    runtime.Step(Frame);
    text.SetShowCaret(true);
    EXPECT_TRUE(text.IsCaretVisible());
    std::vector<double> turns;
    bool shown = true;
    // Ends at 2.5 because the next turn would come at 2.6, outside the expected list.
    while (runtime.Time() < 2.5) {
        // Cleared before each step, so a mark seen after it was made by that step.
        text.MarkDrawn({});
        runtime.Step(Frame);
        if (text.IsDirty()) {
            turns.push_back(runtime.Time());
            EXPECT_NE(text.IsCaretVisible(), shown);
            shown = text.IsCaretVisible();
        }
        // Checked in each frame, not just at the turns, so the caret cannot drift from the phase
        // the time gives.
        EXPECT_EQ(text.IsCaretVisible(), Text::CaretPhaseOn(runtime.Time())) << runtime.Time();
    }
    // Shown for 0.6 s of each second: it turns at 0.6, 1, 1.6, 2 (in the frame that passes them).
    const std::vector<double> expected{0.6, 1.0, 1.6, 2.0};
    // The loop below indexes both lists by the same counter, so the sizes must agree first.
    ASSERT_EQ(turns.size(), expected.size());
    for (size_t i = 0; i < turns.size(); ++i)
        EXPECT_NEAR(turns[i], expected[i], Frame);

    // Off, or on an inactive object, it neither shows nor blinks.
    text.SetShowCaret(false);
    EXPECT_FALSE(text.IsCaretVisible());
    // Clears what switching the caret off may have marked; the second that follows is a full
    // cycle, in which a caret still blinking would turn.
    text.MarkDrawn({});
    runtime.Advance(1.0);
    EXPECT_FALSE(text.IsDirty());
}

} // namespace
