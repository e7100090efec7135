/*
 * Drives the UI toolkit through a headless runtime and checks what comes out: world rectangles,
 * tap targets, field text, toggle values and animation state. The tests build objects under one
 * shared canvas, feed pointer or key input to the runtime, step it and then read the state back.
 * Input takes effect when a frame runs, so a step comes between sending it and checking it. Layout
 * and tap-target queries are instead read straight after a change. Coordinates are canvas units on
 * a 1080 by 1920 screen, with y growing upwards.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/SafeAreaReservation.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"

#include <gtest/gtest.h>

using namespace Zorva;

namespace {

constexpr double Frame = 1.0 / 60.0;

struct UiFixture : ::testing::Test {
    // Declaration order matters: the event system, scene and canvas are initialised from the
    // runtime, so it has to come first, and it is then also destroyed last.
    Runtime runtime;
    EventSystem events{runtime};
    Scene& scene = *runtime.Scenes().GetActiveScene();
    Canvas& canvas = Ui::MakeCanvas(scene, "Canvas");

    // The counter is captured by reference, so it must live for as long as the button can still be
    // clicked. With position {0, 0} the button is centred on the canvas and covers x 340 to 740
    // and y 900 to 1020.
    Button& AddButton(GameObject& parent, const char* name, Vector2 pos, int& clicks) {
        auto& button = Ui::MakeButton(Ui::MakeObject(parent, name, {0.5f, 0.5f}, pos, {400, 120}), name,
                                      Color::White(), Color::Black());
        button.OnClick.Subscribe([&clicks] { ++clicks; });
        return button;
    }
    void Tap(Vector2 p) {
        // Press and release are both handed over before a frame runs. The two steps that follow
        // let the event system work through them, so callers can check results as soon as this
        // returns.
        runtime.GetInput().PointerDown(0, p);
        runtime.GetInput().PointerUp(0, p);
        runtime.Step(Frame);
        runtime.Step(Frame);
    }
};

TEST_F(UiFixture, RectanglesFollowAnchorsPivotAndPosition) {
    auto& panel = canvas.Owner().CreateChild("Panel");
    panel.Transform().SetAnchorMin({0, 1});
    panel.Transform().SetAnchorMax({1, 1});
    panel.Transform().SetPivot({0.5f, 1});
    panel.Transform().SetSizeDelta({-40, 200});
    panel.Transform().SetAnchoredPosition({0, -10});
    // The anchors span the full width, so the width is 1080 - 40 = 1040, centred at x = 20. The
    // pivot is on the top edge, 10 below 1920, so the bottom is 1920 - 10 - 200 = 1710.
    EXPECT_EQ(panel.Transform().WorldRect(), (Rect{20, 1920 - 210, 1040, 200}));
    auto& child = Ui::MakeObject(panel, "Child", {0, 0}, {10, 10}, {100, 50});
    // MakeObject uses the anchor as pivot too: with {0, 0} the child's bottom left corner sits 10
    // right of and 10 above the panel's, at (30, 1720).
    EXPECT_EQ(child.Transform().WorldRect(), (Rect{30, 1710 + 10, 100, 50}));
}

TEST_F(UiFixture, TapClicksTheTopMostInteractableElement) {
    int below = 0, above = 0;
    AddButton(canvas.Owner(), "Below", {0, 0}, below);
    // Same place and size as the first button. Being the later sibling puts it on top.
    auto& top = AddButton(canvas.Owner(), "Above", {0, 0}, above);
    runtime.Step(Frame);

    Tap({540, 960});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    // Inactive elements are ignored: the tap reaches the one below.
    top.Owner().SetActive(false);
    Tap({540, 960});
    EXPECT_EQ(below, 1);

    // A non-interactable element on top takes the tap and does nothing with it.
    top.Owner().SetActive(true);
    top.SetInteractable(false);
    EXPECT_EQ(events.TapTargetAt({540, 960}), nullptr);
    Tap({540, 960});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);

    // A release away from the pressed element is no click.
    top.SetInteractable(true);
    runtime.GetInput().PointerDown(0, {540, 960});
    // The press needs a frame of its own at the centre before the pointer moves. The release point
    // (100, 100) lies outside both buttons.
    runtime.Step(Frame);
    runtime.GetInput().PointerMove(0, {100, 100});
    runtime.GetInput().PointerUp(0, {100, 100});
    // Several frames pass so that an unchanged count means the click was dropped, not that it is
    // still pending.
    for (int i = 0; i < 3; ++i)
        runtime.Step(Frame);
    EXPECT_EQ(above, 1);
}

TEST_F(UiFixture, HigherCanvasesAndGroupsDecideWhatIsHit) {
    int clicks = 0;
    auto& button = AddButton(canvas.Owner(), "Button", {0, 0}, clicks);
    // The sort order 10 puts this canvas over the fixture's one. Its fill has an image but no
    // button, so it catches the hit and yields no target.
    auto& overlay = Ui::MakeCanvas(scene, "Overlay", 10);
    auto& blocker = Ui::MakeFill(overlay.Owner(), "Blocker");
    Ui::MakeImage(blocker, Color::Black().WithAlpha(0.5f));
    runtime.Step(Frame);
    EXPECT_EQ(events.TapTargetAt({540, 960}), nullptr);

    auto& group = blocker.AddComponent<CanvasGroup>();
    // The image is still drawn but lets the hit through to the button on the lower canvas.
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(events.TapTargetAt({540, 960}), &button.Owner());

    // A group on the canvas also governs the elements below it: the button is still hit, but it no
    // longer counts as a target.
    auto& locked = canvas.Owner().AddComponent<CanvasGroup>();
    locked.SetInteractable(false);
    EXPECT_EQ(events.TapTargetAt({540, 960}), nullptr);
}

TEST_F(UiFixture, ToggleAndInputField) {
    auto& toggle = Ui::MakeToggle(Ui::MakeObject(canvas.Owner(), "Switch", {0.5f, 0.8f}, {}, {200, 100}),
                                  Color::White(), Color::Black());
    std::vector<bool> changes;
    toggle.OnValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    auto& field =
        Ui::MakeInputField(Ui::MakeObject(canvas.Owner(), "Email", {0.5f, 0.5f}, {}, {800, 120}), "E-mail");
    field.ContentType = InputContentType::EmailAddress;
    std::string submitted;
    field.OnSubmit.Subscribe([&](const std::string& text) { submitted = text; });
    runtime.Step(Frame);

    Tap({540, 1920 * 0.8f});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(toggle.CheckGraphic->Owner().ActiveSelf());
    // Changing the value this way must not reach the subscriber, so the list still holds just the
    // one entry from the tap.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes, std::vector<bool>{true});

    Tap({540, 960});
    EXPECT_TRUE(field.IsFocused());
    runtime.GetInput().TypeText("ada @zoo.example");
    runtime.Step(Frame);
    EXPECT_EQ(field.GetText(), "ada@zoo.example"); // no blanks in an e-mail address
    EXPECT_FALSE(field.Placeholder->Owner().ActiveSelf());
    // Pressed and released before the same step, yet it must still delete one character.
    runtime.GetInput().PressKey(KeyCode::Backspace);
    runtime.GetInput().ReleaseKey(KeyCode::Backspace);
    runtime.Step(Frame);
    runtime.GetInput().PressKey(KeyCode::Return);
    runtime.Step(Frame);
    EXPECT_EQ(submitted, "ada@zoo.exampl");
    EXPECT_FALSE(field.IsFocused());
}

TEST_F(UiFixture, InputFieldLimitsAndMasks) {
    auto& field =
        Ui::MakeInputField(Ui::MakeObject(canvas.Owner(), "Code", {0.5f, 0.5f}, {}, {800, 120}), "Code");
    field.ContentType = InputContentType::Pin;
    field.CharacterLimit = 4;
    runtime.Step(Frame);
    // The content type filters before the limit cuts: dropping the letter gives 12345, and four
    // characters of that are 1234. Cutting first would have left 12a3 and then just 123.
    field.ApplyTyping("12a345", false, false);
    EXPECT_EQ(field.GetText(), "1234");
    // What is shown differs from what is stored: the same three-byte character stands in for each
    // of the four digits.
    EXPECT_EQ(field.TextComponent->GetText(), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
    // SetText applies neither the digit filter nor the limit of 4, which is why six letters fit
    // here. The second argument of ApplyTyping deletes the last character.
    field.SetText("Zürich");
    field.ApplyTyping("", true, false);
    EXPECT_EQ(field.GetText(), "Züric");
    for (int i = 0; i < 3; ++i)
        field.ApplyTyping("", true, false);
    EXPECT_EQ(field.GetText(), "Zü");
    field.ApplyTyping("", true, false);
    EXPECT_EQ(field.GetText(), "Z"); // a two-byte character goes in one step
}

TEST_F(UiFixture, SafeAreasLeaveFreeWhatActiveReservationsTake) {
    auto& area = Ui::MakeSafeAreaCanvas(scene, "MiniApp").Owner();
    auto& corner = Ui::MakeObject(area, "Corner", {1, 1}, {0, 0}, {100, 100});
    // The rectangles are read without stepping the runtime, so a changed reservation has to show
    // in the layout at once.
    auto rectOf = [](GameObject& o) { return o.Transform().WorldRect(); };
    EXPECT_EQ(rectOf(area), (Rect{0, 0, 1080, 1920})); // nothing reserved: the whole screen

    auto& bar = Ui::MakeObject(canvas.Owner(), "Bar", {0.5f, 1}, {0, 0}, {1080, 176});
    auto& top = bar.AddComponent<SafeAreaReservation>();
    top.SetInsets({.Top = 176});
    EXPECT_EQ(rectOf(area), (Rect{0, 0, 1080, 1744}));
    EXPECT_EQ(rectOf(corner), (Rect{980, 1644, 100, 100})); // what is inside follows
    // On each edge the largest reservation counts.
    auto& other = canvas.Owner().CreateChild("Other").AddComponent<SafeAreaReservation>();
    other.SetInsets({.Left = 20, .Top = 100, .Bottom = 60});
    // Top is the larger of 176 and 100, left is 20 and bottom is 60, which leaves 1080 - 20 = 1060
    // by 1920 - 176 - 60 = 1684.
    EXPECT_EQ(rectOf(area), (Rect{20, 60, 1060, 1684}));
    other.Owner().SetActive(false);
    EXPECT_EQ(rectOf(area), (Rect{0, 0, 1080, 1744}));
    bar.SetActive(false);
    EXPECT_EQ(rectOf(area), (Rect{0, 0, 1080, 1920}));
    bar.SetActive(true);
    EXPECT_EQ(rectOf(area), (Rect{0, 0, 1080, 1744}));

    // A safe area made while the bar shows, hidden from the start, is laid out already.
    auto& later = Ui::MakeSafeAreaCanvas(scene, "Later").Owner();
    later.SetActive(false);
    runtime.Step(Frame);
    EXPECT_EQ(rectOf(later), (Rect{0, 0, 1080, 1744}));

    // Reservations of another runtime take nothing here.
    {
        Runtime elsewhere;
        auto& far = Ui::MakeCanvas(*elsewhere.Scenes().GetActiveScene(), "Far").Owner();
        far.AddComponent<SafeAreaReservation>().SetInsets({.Bottom = 500});
        EXPECT_EQ(rectOf(area), (Rect{0, 0, 1080, 1744}));
    }
    // The other runtime is gone by now, and tearing down its reservation must not have changed
    // this area either.
    EXPECT_EQ(rectOf(area), (Rect{0, 0, 1080, 1744}));
}

TEST_F(UiFixture, AnimatorPlaysTriggeredClips) {
    auto& cover = Ui::MakeFill(canvas.Owner(), "Cover");
    auto& image = Ui::MakeImage(cover, Color::Black());
    auto& animator = cover.AddComponent<Animator>();
    // The callback gets progress from 0 to 1 over the clip's 0.5 seconds, not elapsed time, and
    // uses it directly as the alpha.
    animator.AddClip("TransitionIn", {0.5f, [&](float t) { image.SetColor(Color::Black().WithAlpha(t)); }});
    std::string finished;
    animator.OnClipFinished.Subscribe([&](const std::string& name) { finished = name; });
    runtime.Step(Frame);
    EXPECT_EQ(animator.GetUpdatePace(), UpdatePace::OnChange); // no frames of its own when still
    animator.SetTrigger("TransitionIn");
    EXPECT_EQ(animator.GetUpdatePace(), UpdatePace::EveryFrame);
    runtime.Advance(0.25, 0.05);
    // 0.25 of 0.5 seconds is half way. A step of 0.05 moves progress by 0.1, so the tolerance
    // allows for being one frame off.
    EXPECT_NEAR(image.GetColor().a, 0.5f, 0.11f);
    EXPECT_TRUE(animator.IsPlaying());
    runtime.Advance(0.3, 0.05);
    // 0.55 seconds have passed, more than the clip lasts, yet progress has to end at exactly 1 and
    // not run past it.
    EXPECT_FLOAT_EQ(image.GetColor().a, 1.0f);
    EXPECT_EQ(finished, "TransitionIn");
    EXPECT_EQ(animator.GetUpdatePace(), UpdatePace::OnChange);
}

} // namespace
