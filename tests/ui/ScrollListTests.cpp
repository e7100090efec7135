#include "ControlsWorld.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RecyclingScrollList.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

using namespace Zorva;

namespace {

constexpr float ViewHeight = 1400;
constexpr float RowHeight = 200;

// A list in the middle of the screen (y 260 .. 1660) whose rows show "Item N".
struct ScrollListTest : ControlsWorld {
    RecyclingScrollList* list = nullptr;
    std::vector<float> heights; // per item, when it differs from RowHeight
    int provided = 0;

    void SetUp() override {
        auto& object = Ui::MakeObject(canvas.Owner(), "List", {0.5f, 0.5f}, {0, 0}, {1080, ViewHeight});
        list = &object.AddComponent<RecyclingScrollList>();
        list->AddTemplate("Row", [](GameObject& row) { Ui::MakeText(Ui::MakeFill(row, "Label"), "", 40); });
        list->AddTemplate("Header",
                          [](GameObject& row) { Ui::MakeText(Ui::MakeFill(row, "Label"), "Header", 50); });
    }

    void Show(int count) {
        list->Initialise(count, [this](RecyclingScrollList& l, int index) {
            ++provided;
            ScrollListRow& row = l.NewRow(index % 10 == 0 ? "Header" : "Row");
            float h = size_t(index) < heights.size() && heights[size_t(index)] > 0 ? heights[size_t(index)]
                                                                                   : RowHeight;
            Ui::LayoutOf(row.Owner()).SetPreferredHeight(h);
            row.Owner().Find("Label")->GetComponent<Text>()->SetText("Item " + std::to_string(index));
            return &row;
        });
        Step();
    }
    float Position() const { return list->ContentPosition().y; }
    // The label of the shown row of an item, or "" when it is not shown.
    std::string LabelOf(int index) const {
        ScrollListRow* row = list->ShownRow(index);
        return row ? row->Owner().Find("Label")->GetComponent<Text>()->GetText() : "";
    }
    // Where the row of an item is on the canvas.
    Rect RectOf(int index) const { return list->ShownRow(index)->Owner().Transform().WorldRect(); }
};

TEST_F(ScrollListTest, AThousandItemsMakeOnlyTheRowsOnScreenAndReuseThem) {
    Show(1000);
    // 1400 of view and 200 of margin on each side: items 0 .. 8 (the ninth starts at 1600).
    EXPECT_EQ(list->ShownRowCount(), 8);
    EXPECT_EQ(LabelOf(0), "Item 0");
    EXPECT_EQ(LabelOf(7), "Item 7");
    EXPECT_EQ(list->ContentHeight(), 1000 * RowHeight);
    int made = list->RowsMade();
    EXPECT_LE(made, 10);

    // All the way down and back up, a screen at a time.
    for (float y = 0; y <= list->ContentHeight(); y += 700) {
        list->SetContentPosition(y);
        Step();
    }
    list->SetContentPosition(list->ContentHeight());
    Step(60); // springs back to the end
    EXPECT_FLOAT_EQ(Position(), 1000 * RowHeight - ViewHeight);
    EXPECT_EQ(LabelOf(999), "Item 999");
    EXPECT_EQ(RectOf(999).y, 260); // the last row sits on the bottom of the view
    for (float y = list->ContentHeight(); y >= 0; y -= 700) {
        list->SetContentPosition(y);
        Step();
    }
    // Both templates were made a few times at most; everything else was reused.
    EXPECT_LE(list->RowsMade(), made + 4);
    EXPECT_LE(int(list->Content().ChildCount()), list->RowsMade());
    int active = 0;
    for (auto& child : list->Content().Children())
        active += child->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, list->ShownRowCount());
}

TEST_F(ScrollListTest, TheContentFollowsTheFingerCoastsAfterAFlickAndStops) {
    Show(1000);
    Press({540, 600});
    MoveBy({0, 24}, 1); // past the drag threshold: the drag starts here
    MoveBy({0, 300}, 10);
    EXPECT_NEAR(Position(), 300, 0.01);
    // Let go while moving: it goes on and slows down.
    Release();
    float atRelease = Position();
    Step(10);
    float soon = Position();
    Step(10);
    float later = Position();
    EXPECT_GT(soon, atRelease);
    EXPECT_GT(later - soon, 0);
    EXPECT_LT(later - soon, soon - atRelease);
    Step(600);
    float rest = Position();
    Step(5);
    EXPECT_EQ(Position(), rest);
    EXPECT_FALSE(list->Motion().IsMoving());
    EXPECT_GT(rest, 900); // a flick of 1800 units a second carries well past the finger's 300

    // Held still before letting go, the finger keeps the list where it is.
    Drag({540, 600}, {0, 324}, 10, 20);
    float held = Position();
    Step(30);
    EXPECT_NEAR(Position(), held, 1);
}

TEST_F(ScrollListTest, PulledPastAnEndItStretchesLessThanTheFingerAndSpringsBack) {
    Show(1000);
    Press({540, 1200});
    MoveBy({0, -24}, 1);
    MoveBy({0, -300}, 10);
    // 300 down past the top shows as a pull of about 150.
    EXPECT_LT(Position(), -100);
    EXPECT_GT(Position(), -200);
    Release(10);
    Step(60);
    EXPECT_EQ(Position(), 0);

    // A flick towards the end coasts into it, bounces and rests on it.
    Show(20);
    Drag({540, 400}, {0, 1600}, 12);
    Step(240);
    EXPECT_FLOAT_EQ(Position(), 20 * RowHeight - ViewHeight);
}

TEST_F(ScrollListTest, TheWheelScrollsByStepsWithinTheContent) {
    Show(100);
    Vector2 over{540, 960};
    runtime.GetInput().Wheel(over, {0, -2}); // towards the user: down the list
    Step();
    EXPECT_EQ(Position(), 2 * list->WheelStep);
    runtime.GetInput().Wheel(over, {0, 5});
    Step();
    EXPECT_EQ(Position(), 0);
    // Over something else the wheel does nothing to the list.
    runtime.GetInput().Wheel({540, 100}, {0, -2});
    Step();
    EXPECT_EQ(Position(), 0);
}

TEST_F(ScrollListTest, ACountChangeKeepsThePositionWithinTheNewContent) {
    Show(100);
    list->SetContentPosition(3000);
    Step();
    list->SetItemCount(200);
    list->RefreshAllShownRows();
    Step();
    EXPECT_EQ(Position(), 3000);
    EXPECT_EQ(LabelOf(15), "Item 15");
    // Fewer items than reach the old place: the end of the new content.
    list->SetItemCount(10);
    Step();
    EXPECT_EQ(Position(), 10 * RowHeight - ViewHeight);
    EXPECT_EQ(list->ShownRow(10), nullptr);
    list->SetItemCount(0);
    Step();
    EXPECT_EQ(list->ShownRowCount(), 0);
    EXPECT_EQ(Position(), 0);
}

TEST_F(ScrollListTest, RowSizeChangesMoveTheRowsAfterAndKeepWhatIsOnScreenStill) {
    Show(100);
    float top2 = RectOf(2).y;
    heights.assign(100, 0);
    heights[1] = 500;
    Ui::LayoutOf(list->ShownRow(1)->Owner()).SetPreferredHeight(500);
    list->OnRowSizeChanged(1);
    EXPECT_EQ(RectOf(1).height, 500);
    EXPECT_EQ(RectOf(2).y, top2 - 300);
    EXPECT_EQ(list->ContentHeight(), 100 * RowHeight + 300);

    // Item 1 is far off screen when its content shrinks back; when it is made again, just above
    // the view, the rows on screen stay where they were and the content moves instead.
    list->SetContentPosition(2000);
    Step();
    EXPECT_EQ(list->ShownRow(1), nullptr);
    heights[1] = 0;                // back to the usual height
    list->SetContentPosition(700); // item 1 (200 .. 700) just above the top of the view
    Step();
    ASSERT_NE(list->ShownRow(1), nullptr);
    EXPECT_EQ(RectOf(1).height, RowHeight);
    EXPECT_EQ(Position(), 400);
    EXPECT_EQ(RectOf(3).y + RowHeight, 1460); // item 3 starts 200 below the top of the view
}

TEST_F(ScrollListTest, DragCallbacksComeInOrderWithThePositionAlreadyMoved) {
    Show(50);
    std::vector<std::string> calls;
    list->OnDragStarted.Subscribe([&](const PointerEventData&) { calls.push_back("begin"); });
    list->OnDragging.Subscribe(
        [&](const PointerEventData&) { calls.push_back("drag " + std::to_string(int(Position()))); });
    list->OnDragEnded.Subscribe([&](const PointerEventData& e) {
        calls.push_back("end " + std::to_string(int(e.Position.y - e.PressPosition.y)));
    });
    Drag({540, 600}, {0, 224}, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "drag 0", "drag 112", "end 224"}));
}

TEST_F(ScrollListTest, RowsComeFromTheTemplateTheProviderNames) {
    Show(30);
    EXPECT_EQ(list->ShownRow(0)->TemplateName(), "Header");
    EXPECT_EQ(list->ShownRow(1)->TemplateName(), "Row");
    EXPECT_EQ(list->ShownRow(0)->ItemIndex(), 0);
    EXPECT_EQ(list->ShownRow(1)->Owner().Name(), "Row1");
    // Scrolling to item 10 brings a header row, made from its own template.
    list->ScrollToItem(10);
    Step();
    EXPECT_EQ(list->ShownRow(10)->TemplateName(), "Header");
    EXPECT_EQ(LabelOf(10), "Item 10");
    EXPECT_EQ(RectOf(10).y + RowHeight, 260 + ViewHeight);
}

} // namespace
