// The widgets the screens share: how they stack on a card, and what they show and do.
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/i18n/Localisation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Buttons.h"
#include "platform/ui/widgets/Card.h"
#include "platform/ui/widgets/Fields.h"
#include "platform/ui/widgets/Messages.h"
#include "platform/ui/widgets/Panels.h"
#include "platform/ui/widgets/Texts.h"

#include <gtest/gtest.h>
#include <string>

using namespace Zorva;

namespace {

constexpr double Frame = 1.0 / 60.0;

// Gives the widgets a canvas, input and a set of terms. The texts are declared before the runtime,
// so they outlive the widgets that show them.
struct WidgetsOnACard : ::testing::Test {
    Localisation texts;
    Runtime runtime;
    EventSystem events{runtime};
    GameObject& canvas = Ui::MakeCanvas(*runtime.Scenes().GetActiveScene(), "Canvas").Owner();

    // Runs after the canvas is made but before a test body builds its widgets, so their terms can
    // be looked up. English is what they show until a test switches language, and Spanish defines
    // just the one term needed for that.
    void SetUp() override {
        texts.AddTerms("English", {{"Heading", "Your e-mail"},
                                   {"Go", "Continue"},
                                   {"Other", "Another way"},
                                   {"Hint", "name@example.com"},
                                   {"Maps", "Maps"},
                                   {"Floors", "Every floor"}});
        texts.AddTerms("Spanish", {{"Go", "Continuar"}});
        Localisation::SetCurrent(&texts);
    }
    // The current localisation is a static pointer to a fixture member, so it is cleared before
    // that member is destroyed and the next test does not inherit it.
    void TearDown() override { Localisation::SetCurrent(nullptr); }

    static Rect RectOf(const GameObject& o) { return o.Transform().WorldRect(); }
    // A rectangle starts at its bottom left corner and y grows upwards, so the top edge is y plus
    // height.
    static float Top(const GameObject& o) { return RectOf(o).y + RectOf(o).height; }
    static float Bottom(const GameObject& o) { return RectOf(o).y; }
    static std::string TextBelow(const GameObject& o) {
        // The result is dereferenced directly, so the object passed in must have a Text on it or
        // below it.
        return o.GetComponentInChildren<Text>(true)->GetText();
    }
    void Tap(Vector2 p) {
        runtime.GetInput().PointerDown(0, p);
        runtime.GetInput().PointerUp(0, p);
        runtime.Step(Frame);
        runtime.Step(Frame);
    }
};

TEST_F(WidgetsOnACard, ACardStacksItsWidgetsInsideItsPaddingAndMessagesKeepTheirRoom) {
    auto& card = Widgets::MakeCard(canvas, "Card");
    // Anchored to the middle of the top edge, the card starts at x = (1080 - 980) / 2 = 50 and its
    // top is at 1920 - 100 = 1820. The expected values below build on these two.
    card.Transform().SetAnchor({0.5f, 1}, {0, -100}, {980, 900});
    auto& heading = Widgets::MakeSectionTitle(card, "Heading", "Heading").Owner();
    auto& go = Widgets::MakePrimaryButton(card, "GoButton", "Go").Owner();
    auto& message = Widgets::MakeMessageBox(card, "Message", {.Text = Theme::Hint}, 84);
    auto& other = Widgets::MakeSecondaryButton(card, "OtherButton", "Other").Owner();

    const Widgets::CardStyle style;
    EXPECT_EQ(Top(heading), 1920 - 100 - style.Inside.Top);
    EXPECT_EQ(RectOf(heading).x, 50 + style.Inside.Left);
    EXPECT_EQ(RectOf(go).width, 980 - style.Inside.Left - style.Inside.Right);
    EXPECT_EQ(RectOf(go).height, Theme::ControlHeight);
    EXPECT_EQ(Top(go), Bottom(heading) - style.Spacing);
    // The message box keeps its place whether it shows or not: what follows does not move.
    const float otherTop = Top(other);
    // Below the button come one gap, the 84 of the message box and a second gap.
    EXPECT_EQ(otherTop, Bottom(go) - style.Spacing - 84 - style.Spacing);
    message.SetActive(false);
    EXPECT_EQ(Top(other), otherTop);
    EXPECT_EQ(RectOf(other).height, Widgets::Secondary.Height);
}

TEST_F(WidgetsOnACard, ButtonsShowTheirTermInTheLanguageAndClick) {
    auto& column = Ui::MakeFill(canvas, "Column");
    Ui::MakeColumn(column);
    auto& go = Widgets::MakePrimaryButton(column, "GoButton", "Go");
    int clicks = 0;
    go.OnClick.Subscribe([&clicks] { ++clicks; });
    EXPECT_EQ(TextBelow(go.Owner()), "Continue");
    runtime.Step(Frame);
    // No frame runs between the switch and the check, so the labels must follow the language
    // change immediately.
    texts.SetLanguage("Spanish");
    EXPECT_EQ(TextBelow(go.Owner()), "Continuar");
    Tap(RectOf(go.Owner()).Center());
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsOnACard, AMenuRowIsOneButtonWithItsTitleOverItsCaptionBetweenDiscAndChevron) {
    auto& column = Ui::MakeFill(canvas, "Column");
    Ui::MakeColumn(column, 0, {.Left = 60, .Right = 60});
    auto& row = Widgets::MakeMenuRow(column, "MapButton", Icons::Map, "Maps", "Floors");
    GameObject& title = *row.Owner().Find("Title");
    GameObject& caption = *row.Owner().Find("Caption");
    EXPECT_EQ(title.GetComponent<Text>()->GetText(), "Maps");
    // With y growing upwards, the title is over the caption when its bottom edge has the larger
    // value.
    EXPECT_GT(Bottom(title), Top(caption));
    const Rect rowRect = RectOf(row.Owner());
    EXPECT_GT(RectOf(title).x, RectOf(*row.Owner().Find("IconDisc")).x + 132);
    EXPECT_LT(RectOf(title).x + RectOf(title).width, RectOf(*row.Owner().Find("Chevron")).x);
    // The texts sit in the middle of the row, and a tap on them is a tap on the row.
    EXPECT_NEAR((Top(title) + Bottom(caption)) / 2, rowRect.Center().y, 1);
    runtime.Step(Frame);
    // The point lies on the title, yet the target is the row's object, which is the one that holds
    // the button.
    EXPECT_EQ(events.TapTargetAt(RectOf(title).Center()), &row.Owner());
}

TEST_F(WidgetsOnACard, ATextFieldShowsItsPlaceholderTermAndTakesTyping) {
    auto& column = Ui::MakeFill(canvas, "Column");
    Ui::MakeColumn(column);
    auto& field =
        Widgets::MakeTextField(column, "EmailSlot", "EmailField", "Hint", InputContentType::EmailAddress);
    EXPECT_EQ(field.Owner().Path(), "Canvas/Column/EmailSlot/EmailField");
    EXPECT_EQ(TextBelow(field.Placeholder->Owner()), "name@example.com");
    runtime.Step(Frame);
    Tap(RectOf(field.Owner()).Center());
    // Stops the test here on failure, because typing has nowhere to go without focus and the later
    // checks would tell nothing.
    ASSERT_TRUE(field.IsFocused());
    runtime.GetInput().TypeText("ada@zoo.example");
    runtime.Step(Frame);
    EXPECT_EQ(field.GetText(), "ada@zoo.example");
}

TEST_F(WidgetsOnACard, ATitledPanelHasItsCloseButtonAtTheTopAndItsBodyUnderTheTitle) {
    auto panel = Widgets::MakeTitledPanel(canvas, "MapViewPanel", "Maps", "CloseMapButton", "Floors");
    // Hung 176 below the top edge and 1744 high, the panel reaches exactly down to y = 0 over the
    // full width.
    panel.Panel.Transform().SetAnchor({0.5f, 1}, {0, -176}, {1080, 1744});
    EXPECT_EQ(panel.Body.Path(), "Canvas/MapViewPanel/Floors");
    EXPECT_EQ(TextBelow(*panel.Panel.Find("Title")), "Maps");
    // The top 170 of the panel stay free for the title and close button, so the body gets 1744 -
    // 170 = 1574 from the bottom up.
    EXPECT_EQ(RectOf(panel.Body), (Rect{0, 0, 1080, 1744 - 170}));
    int closed = 0;
    panel.Close.OnClick.Subscribe([&closed] { ++closed; });
    runtime.Step(Frame);
    Tap(RectOf(panel.Close.Owner()).Center());
    EXPECT_EQ(closed, 1);
}

} // namespace
