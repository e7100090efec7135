// Containers that place their children: columns, rows and grids, and when they lay out again.
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EstimatedTextMeasurer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace Zorva;

namespace {

constexpr double Frame = 1.0 / 60.0;

// A column that counts how often it placed its children.
class CountingColumn : public StackLayout {
public:
    CountingColumn() : StackLayout(Axis::Vertical) {}
    int Placed = 0;

protected:
    void PlaceChildren(Vector2 contentSize) override {
        ++Placed;
        StackLayout::PlaceChildren(contentSize);
    }
};

// Sizes every text as two units a character and ten a line, and counts what it measured.
class FixedMeasurer : public TextMeasurer {
public:
    mutable int Measured = 0;
    Vector2 Measure(std::string_view text, FontFamily, FontWeight, float, float maxWidth) const override {
        ++Measured;
        float width = 2 * float(text.size());
        int lines = maxWidth > 0 ? int(std::ceil(width / maxWidth)) : 1;
        return {maxWidth > 0 ? std::min(width, maxWidth) : width, 10 * float(std::max(1, lines))};
    }
};

struct Layout : ::testing::Test {
    Runtime runtime;
    EventSystem events{runtime};
    Scene& scene = *runtime.Scenes().GetActiveScene();
    GameObject& canvas = Ui::MakeCanvas(scene, "Canvas").Owner();

    // A 1000 x 1000 box at the canvas's lower-left corner, so rectangles read simply.
    GameObject& Box(std::string name = "Box") {
        return Ui::MakeObject(canvas, std::move(name), {0, 0}, {0, 0}, {1000, 1000});
    }
    static GameObject& Child(GameObject& parent, std::string name, float height) {
        auto& child = parent.CreateChild(std::move(name));
        child.AddComponent<LayoutElement>().SetPreferredHeight(height);
        return child;
    }
    static Rect RectOf(const GameObject& o) { return o.Transform().WorldRect(); }
};

TEST_F(Layout, AColumnStacksItsChildrenDownInsideItsPaddingAndFillsTheirWidth) {
    auto& box = Box();
    auto& column = box.AddComponent<StackLayout>(Axis::Vertical);
    column.SetPadding({.Left = 10, .Right = 30, .Top = 20, .Bottom = 0});
    column.SetSpacing(5);
    auto& a = Child(box, "A", 100);
    auto& b = Child(box, "B", 50);
    // Read at once, without a frame: rectangles are laid out when read.
    EXPECT_EQ(RectOf(a), (Rect{10, 1000 - 20 - 100, 960, 100}));
    EXPECT_EQ(RectOf(b), (Rect{10, 1000 - 20 - 100 - 5 - 50, 960, 50}));

    // The pivot stays the child's; the place is the same.
    b.Transform().SetPivot({0, 0});
    EXPECT_EQ(RectOf(b), (Rect{10, 825, 960, 50}));
}

TEST_F(Layout, LeftoverRoomGoesToFlexibleChildrenElseTheGroupSitsByItsAlignment) {
    auto& box = Box();
    auto& row = box.AddComponent<StackLayout>(Axis::Horizontal);
    row.SetSpacing(20);
    auto& icon = box.CreateChild("Icon");
    icon.AddComponent<LayoutElement>().SetPreferredWidth(100);
    auto& title = box.CreateChild("Title");
    auto& titleSize = title.AddComponent<LayoutElement>();
    titleSize.SetPreferredWidth(200);
    titleSize.SetFlexibleWidth(1);
    auto& chevron = box.CreateChild("Chevron");
    chevron.AddComponent<LayoutElement>().SetPreferredWidth(80);
    EXPECT_EQ(RectOf(icon), (Rect{0, 0, 100, 1000}));
    EXPECT_EQ(RectOf(title), (Rect{120, 0, 1000 - 100 - 80 - 40, 1000}));
    EXPECT_EQ(RectOf(chevron), (Rect{920, 0, 80, 1000}));

    // Nothing flexible: the row sits in the middle, each child keeping its height in the middle.
    titleSize.SetFlexibleWidth(0);
    row.SetChildAlignment(Alignment::MiddleCenter);
    row.SetStretchChildren(false);
    titleSize.SetPreferredHeight(60);
    const float used = 100 + 200 + 80 + 40;
    EXPECT_EQ(RectOf(title), (Rect{(1000 - used) / 2 + 120, 470, 200, 60}));
}

TEST_F(Layout, ShortOfRoomChildrenShrinkTowardsTheirMinimumsOnly) {
    auto& box = Box();
    box.AddComponent<StackLayout>(Axis::Vertical);
    auto& fixed = Child(box, "Fixed", 600);
    auto& soft = Child(box, "Soft", 800);
    soft.GetComponent<LayoutElement>()->SetMinHeight(200);
    EXPECT_EQ(RectOf(fixed).height, 600); // no minimum of its own: it keeps what it asks for
    EXPECT_EQ(RectOf(soft).height, 400);
}

TEST_F(Layout, AMinimumIsTheLeastAChildAsksForAndContentMayAskForMore) {
    FixedMeasurer measurer;
    TextMeasurer::SetCurrent(&measurer);
    auto& box = Box();
    box.AddComponent<StackLayout>(Axis::Vertical);
    auto& hint = Ui::MakeText(box.CreateChild("Hint"), "short", 40);
    hint.Owner().AddComponent<LayoutElement>().SetMinHeight(96);
    EXPECT_EQ(RectOf(hint.Owner()).height, 96); // one line of 10 reserves two of 48
    hint.SetText(std::string(5000, 'x'));
    EXPECT_EQ(RectOf(hint.Owner()).height, 100); // ten lines need more
    TextMeasurer::SetCurrent(nullptr);
}

TEST_F(Layout, AChildWithoutContentOrElementKeepsItsSizeAndIsOnlyPlaced) {
    auto& box = Box();
    auto& column = box.AddComponent<StackLayout>(Axis::Vertical);
    column.SetStretchChildren(false);
    column.SetChildAlignment(Alignment::UpperRight);
    auto& plain = Ui::MakeObject(box, "Plain", {0.5f, 0.5f}, {123, 456}, {300, 80});
    EXPECT_EQ(RectOf(plain), (Rect{700, 920, 300, 80}));
    // Given another size, it is placed again at that size.
    plain.Transform().SetSizeDelta({400, 100});
    EXPECT_EQ(RectOf(plain), (Rect{600, 900, 400, 100}));
}

TEST_F(Layout, HiddenChildrenAndThoseThatIgnoreLayoutLeaveNoRoom) {
    auto& box = Box();
    box.AddComponent<StackLayout>(Axis::Vertical);
    auto& background = Ui::MakeFill(box, "Background");
    background.AddComponent<LayoutElement>().SetIgnoreLayout(true);
    auto& a = Child(box, "A", 100);
    auto& b = Child(box, "B", 100);
    EXPECT_EQ(RectOf(background), (Rect{0, 0, 1000, 1000}));
    EXPECT_EQ(RectOf(b).y, 800);
    a.SetActive(false);
    EXPECT_EQ(RectOf(b).y, 900);
    a.SetActive(true);
    EXPECT_EQ(RectOf(b).y, 800);
    // A slot that keeps its room stays counted while hidden.
    a.GetComponent<LayoutElement>()->SetKeepRoomWhenHidden(true);
    a.SetActive(false);
    EXPECT_EQ(RectOf(b).y, 800);
    a.Destroy();
    EXPECT_EQ(RectOf(b).y, 900);
}

TEST_F(Layout, OnlyContainersThatChangedLayOutAgain) {
    auto& left = Box("Left");
    auto& right = Box("Right");
    auto& leftColumn = left.AddComponent<CountingColumn>();
    auto& rightColumn = right.AddComponent<CountingColumn>();
    auto& a = Child(left, "A", 100);
    Child(right, "B", 100);
    runtime.Step(Frame);
    events.Raycast({500, 500}); // what a hit or a drawing does first
    EXPECT_EQ(leftColumn.Placed, 1);
    EXPECT_EQ(rightColumn.Placed, 1);

    // Frames, reads and hits after that change nothing.
    for (int i = 0; i < 5; ++i)
        runtime.Step(Frame);
    RectOf(a);
    events.Raycast({500, 500});
    EXPECT_EQ(leftColumn.Placed, 1);
    EXPECT_EQ(rightColumn.Placed, 1);

    // Several changes in a frame are one layout, of that container only.
    a.GetComponent<LayoutElement>()->SetPreferredHeight(150);
    Child(left, "C", 100);
    runtime.Step(Frame);
    RectOf(a);
    RectOf(a);
    EXPECT_EQ(leftColumn.Placed, 2);
    EXPECT_EQ(rightColumn.Placed, 1);
}

TEST_F(Layout, NestedContainersAskForTheirContentAndAFreeOneCanFitIt) {
    auto& card = Ui::MakeObject(canvas, "Card", {0.5f, 1}, {0, -100}, {800, 10});
    auto& column = card.AddComponent<StackLayout>(Axis::Vertical);
    column.SetPadding(Padding::All(40));
    column.SetSpacing(10);
    column.SetFitContent(false, true);
    Child(card, "Title", 80);
    auto& row = card.CreateChild("Row");
    auto& rowLayout = row.AddComponent<StackLayout>(Axis::Horizontal);
    rowLayout.SetPadding(Padding::Sides(0, 15));
    auto& tall = row.CreateChild("Tall");
    tall.AddComponent<LayoutElement>().SetPreferredSize({100, 120});
    auto& low = row.CreateChild("Low");
    low.AddComponent<LayoutElement>().SetPreferredSize({100, 60});
    // The row asks for its tallest child and its padding; the card fits title, row and padding.
    EXPECT_EQ(RectOf(row).height, 150);
    EXPECT_EQ(RectOf(card), (Rect{140, 1920 - 100 - (40 + 80 + 10 + 150 + 40), 800, 320}));
    EXPECT_EQ(RectOf(low), (Rect{280, RectOf(row).y + 15, 100, 120})); // stretched across the row

    // A child that grows grows its row and the card around it.
    tall.GetComponent<LayoutElement>()->SetPreferredHeight(220);
    EXPECT_EQ(RectOf(card).height, 420);
}

TEST_F(Layout, AContainerWhoseSizeChangesLaysOutAgain) {
    auto& box = Ui::MakeFill(canvas, "Box");
    auto& column = box.AddComponent<CountingColumn>();
    auto& a = Child(box, "A", 100);
    EXPECT_EQ(RectOf(a), (Rect{0, 1820, 1080, 100}));
    // Its parent's size changes, and with it the stretched box's.
    canvas.Transform().SetSizeDelta({-80, -120});
    EXPECT_EQ(RectOf(a), (Rect{40, 1920 - 60 - 100, 1000, 100}));
    EXPECT_EQ(column.Placed, 2);
}

TEST_F(Layout, TapsReachWhatAContainerPlacedInTheSameFrame) {
    auto& box = Box();
    box.AddComponent<StackLayout>(Axis::Vertical).SetChildAlignment(Alignment::LowerLeft);
    int clicks = 0;
    auto& object = Ui::MakeObject(box, "Go", {0.5f, 0.5f}, {0, 0}, {200, 100});
    Ui::MakeButton(object, "Go", Color::White(), Color::Black()).OnClick.Subscribe([&] { ++clicks; });
    EXPECT_EQ(events.TapTargetAt({100, 50}), &object);
    runtime.GetInput().PointerDown(0, {100, 50});
    runtime.GetInput().PointerUp(0, {100, 50});
    runtime.Step(Frame);
    runtime.Step(Frame);
    EXPECT_EQ(clicks, 1);
}

TEST(EstimatedText, WrapsAtSpacesAsDrawingDoes) {
    EstimatedTextMeasurer m;
    const float w = 10 * EstimatedTextMeasurer::CharacterWidth, line = 10 * EstimatedTextMeasurer::LineHeight;
    EXPECT_EQ(m.Measure("", FontFamily::Sans, FontWeight::Regular, 10, 0), (Vector2{0, 0}));
    EXPECT_EQ(m.Measure("abc de", FontFamily::Sans, FontWeight::Regular, 10, 0), (Vector2{6 * w, line}));
    // Three words in a width of seven characters: two lines, the widest "abc de".
    EXPECT_EQ(m.Measure("abc de fgh", FontFamily::Sans, FontWeight::Regular, 10, 7 * w),
              (Vector2{6 * w, 2 * line}));
    // A word longer than the width has its own line; "ü" is one character.
    EXPECT_EQ(m.Measure("a abcdefghü b", FontFamily::Sans, FontWeight::Regular, 10, 4 * w),
              (Vector2{9 * w, 3 * line}));
    EXPECT_EQ(m.Measure("a\nbc", FontFamily::Sans, FontWeight::Regular, 10, 0), (Vector2{2 * w, 2 * line}));
}

TEST_F(Layout, TextsAskForTheRoomTheirWordsTakeAndChangesMoveWhatFollows) {
    FixedMeasurer measurer;
    TextMeasurer::SetCurrent(&measurer);
    auto& box = Box();
    box.AddComponent<StackLayout>(Axis::Vertical);
    auto& title = Ui::MakeText(box.CreateChild("Title"), std::string(100, 'x'), 40);
    auto& note = Ui::MakeText(box.CreateChild("Note"), "x", 40);
    note.SetWrap(false);
    auto& after = Child(box, "After", 50);
    // 200 units of text wrap into one line of the 1000 box; the note does not wrap.
    EXPECT_EQ(RectOf(title.Owner()), (Rect{0, 990, 1000, 10}));
    EXPECT_EQ(RectOf(after).y, 1000 - 20 - 50);

    // Longer words take two lines, and push what follows down.
    title.SetText(std::string(600, 'x'));
    EXPECT_EQ(RectOf(title.Owner()).height, 20);
    EXPECT_EQ(RectOf(after).y, 1000 - 30 - 50);
    // Only a change of size measures again: a colour or an alignment does not.
    int measured = measurer.Measured;
    title.SetColor(Color::White());
    title.SetAlignment(Alignment::MiddleCenter);
    RectOf(after);
    EXPECT_EQ(measurer.Measured, measured);

    // Another measurer lays everything out again with its sizes.
    TextMeasurer::SetCurrent(nullptr);
    const float line = 40 * EstimatedTextMeasurer::LineHeight;
    EXPECT_FLOAT_EQ(RectOf(note.Owner()).height, line);
}

struct GridCase {
    int Columns;
    Alignment Align;
    int Children;
    Rect Last;
};

class Grid : public Layout, public ::testing::WithParamInterface<GridCase> {};

TEST_P(Grid, PlacesCellsLeftToRightThenDown) {
    const GridCase& c = GetParam();
    auto& box = Box();
    auto& grid = box.AddComponent<GridLayout>();
    grid.SetPadding(Padding::All(10));
    grid.SetCellSize({200, 100});
    grid.SetSpacing({20, 30});
    grid.SetColumnCount(c.Columns);
    grid.SetChildAlignment(c.Align);
    GameObject* last = nullptr;
    for (int i = 0; i < c.Children; ++i)
        last = &box.CreateChild("Cell" + std::to_string(i));
    EXPECT_EQ(RectOf(*last), c.Last);
}

// 980 wide inside the padding: four columns of 200 and 20 fit.
INSTANTIATE_TEST_SUITE_P(
    Cells, Grid,
    ::testing::Values(GridCase{0, Alignment::UpperLeft, 5, {10, 1000 - 10 - 100 - 130, 200, 100}},
                      GridCase{2, Alignment::UpperLeft, 3, {10, 1000 - 10 - 230, 200, 100}},
                      GridCase{2, Alignment::UpperLeft, 4, {230, 1000 - 10 - 230, 200, 100}},
                      // A block of 2 x 2 cells (420 x 230) in the middle of the 980 x 980 box.
                      GridCase{2, Alignment::MiddleCenter, 4, {10 + 280 + 220, 10 + 375, 200, 100}}),
    [](const ::testing::TestParamInfo<GridCase>& info) {
        return "Columns" + std::to_string(info.param.Columns) + "Children" +
               std::to_string(info.param.Children) +
               (info.param.Align == Alignment::MiddleCenter ? "Centred" : "");
    });

} // namespace
