/*
 * Drives a pull-to-refresh list with scripted finger moves and checks its status on the way from
 * None through WaitRelease, WaitLoad and Loaded back to None. The tip is row 0 of the list itself,
 * so the items start at row 1, and the tip's height goes between 0 and TipHeight. The tests play
 * the loader: they count requests, then call ShowItems and Refreshed themselves. Texts come from
 * the localisation folder, so the expected wording depends on those files.
 */
#include "ControlsWorld.h"
#include "platform/i18n/Localisation.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RecyclingScrollList.h"
#include "platform/ui/Text.h"
#include "platform/ui/widgets/PullToRefresh.h"

#include <filesystem>
#include <string>

using namespace Zorva;

namespace {

// A list of 40 rows under a refresh tip, on the middle 1400 units of the screen.
struct PullToRefreshTest : ControlsWorld {
    Localisation texts;
    PullToRefresh* refresh = nullptr;
    // The refresh component's own list, not a second one; both pointers are set in SetUp and own
    // nothing.
    RecyclingScrollList* list = nullptr;
    int requests = 0;

    void SetUp() override {
        texts.LoadFolder((std::filesystem::path(ZORVA_SOURCE_DIR) / "assets" / "localisation").string());
        Localisation::SetCurrent(&texts);
        auto& object = Ui::MakeObject(canvas.Owner(), "List", {0.5f, 0.5f}, {0, 0}, {1080, 1400});
        refresh = &object.AddComponent<PullToRefresh>();
        list = &refresh->List();
        // Registered before ShowItems, because the row provider asks for rows by this name.
        list->AddTemplate("Row", [](GameObject& row) { Ui::LayoutOf(row).SetPreferredHeight(200); });
        refresh->SetRowProvider([](RecyclingScrollList& l, int) { return &l.NewRow("Row"); });
        refresh->OnRefreshRequested.Subscribe([this] { ++requests; });
        refresh->ShowItems(40);
        Step();
    }
    // The current localisation points at a member of this fixture, so it is unset before that
    // member is destroyed.
    void TearDown() override { Localisation::SetCurrent(nullptr); }

    // Pulls down by `by` (the finger's way) and lets go after holding still.
    void Pull(float by, float sideways = 0) { Drag({540, 1300}, {sideways, -by}, 20, 10); }
    // Looked up anew on each call and not checked for null, so row 0 must be on show: call it with
    // the list near its top.
    DragToUpdateRefreshMessagePreFabScript& Tip() {
        return *list->ShownRow(0)->Owner().GetComponent<DragToUpdateRefreshMessagePreFabScript>();
    }
    std::string TipText() { return Tip().Text->GetText(); }
    float TipHeight() { return list->ShownRow(0)->Owner().Transform().WorldRect().height; }
};

TEST_F(PullToRefreshTest, APullShorterThanTheTipDoesNotRefresh) {
    EXPECT_EQ(refresh->Status(), LoadingTipStatus::None);
    // 40 items and the tip row, which stays in the list at height 0 while there is nothing to
    // tell.
    EXPECT_EQ(list->ItemCount(), 41);
    EXPECT_FALSE(Tip().Root->ActiveSelf());
    EXPECT_EQ(TipHeight(), 0);
    Pull(150); // shows as about 78 of pull
    Step(60);
    EXPECT_EQ(refresh->Status(), LoadingTipStatus::None);
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(list->ContentPosition().y, 0);
}

TEST_F(PullToRefreshTest, PullReleaseLoadAndTheRefreshedTipForSevenTenthsOfASecond) {
    Press({540, 1300});
    // Passes the drag threshold first, so that the next move pulls the content.
    MoveBy({0, -24}, 1);
    MoveBy({0, -400}, 20);
    // The position goes below zero when the content is pulled down past its top.
    EXPECT_LT(list->ContentPosition().y, -PullToRefresh::TipHeight);
    EXPECT_EQ(refresh->Status(), LoadingTipStatus::WaitRelease);
    EXPECT_TRUE(Tip().Root->ActiveSelf());
    EXPECT_TRUE(Tip().Arrow->ActiveSelf());
    EXPECT_FALSE(Tip().WaitingIcon->ActiveSelf());
    EXPECT_EQ(TipText(), "Release to refresh");
    // The tip row shows in the room the pull opened above the first row.
    Rect tip = list->ShownRow(0)->Owner().Transform().WorldRect();
    Rect first = list->ShownRow(1)->Owner().Transform().WorldRect();
    EXPECT_EQ(tip.height, PullToRefresh::TipHeight);
    // y grows upwards, so the tip's lower edge meets the upper edge of the first item.
    EXPECT_EQ(tip.y, first.y + first.height);
    EXPECT_EQ(requests, 0);

    Release(10);
    EXPECT_EQ(refresh->Status(), LoadingTipStatus::WaitLoad);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(TipText(), "Loading…");
    EXPECT_FALSE(Tip().Arrow->ActiveSelf());
    EXPECT_TRUE(Tip().WaitingIcon->ActiveSelf());
    Step(60);
    // The list settles with the tip row as its first 100 units.
    EXPECT_EQ(list->ContentPosition().y, 0);
    EXPECT_EQ(TipHeight(), PullToRefresh::TipHeight);
    // The view is 1400 high in the middle of 1920, so its top is at 1660; the tip takes 100 and
    // the row 200, which puts the row's lower edge at 1360.
    EXPECT_EQ(list->ShownRow(1)->Owner().Transform().WorldRect().y, 1660 - 100 - 200);

    // Another pull while it loads asks for nothing more.
    Pull(400);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(refresh->Status(), LoadingTipStatus::WaitLoad);

    // The new count is handed over while the status is still WaitLoad; Refreshed then ends the
    // wait.
    refresh->ShowItems(41);
    refresh->Refreshed();
    EXPECT_EQ(refresh->Status(), LoadingTipStatus::Loaded);
    EXPECT_FLOAT_EQ(refresh->RefreshedTipSecondsLeft(), 0.7f);
    EXPECT_EQ(TipText(), "Up to date");
    EXPECT_FALSE(Tip().Arrow->ActiveSelf());
    EXPECT_FALSE(Tip().WaitingIcon->ActiveSelf());
    runtime.Step(0.3);
    runtime.Step(0.3);
    EXPECT_EQ(refresh->Status(), LoadingTipStatus::Loaded);
    // After 0.6 s the tip still had 0.1 s left; this step brings the sum to 0.75 s, past the 0.7.
    runtime.Step(0.15);
    EXPECT_EQ(refresh->Status(), LoadingTipStatus::None);
    EXPECT_FALSE(Tip().Root->ActiveSelf());
    EXPECT_EQ(TipHeight(), 0);
    EXPECT_EQ(list->ShownRow(1)->Owner().Transform().WorldRect().y, 1660 - 200);
    // Told again, nothing changes: it was not waiting.
    refresh->Refreshed();
    EXPECT_EQ(refresh->Status(), LoadingTipStatus::None);
}

TEST_F(PullToRefreshTest, PushedBackAboveTheTipBeforeLettingGoItDoesNotRefresh) {
    Press({540, 1300});
    MoveBy({0, -24}, 1);
    MoveBy({0, -400}, 20);
    EXPECT_EQ(refresh->Status(), LoadingTipStatus::WaitRelease);
    // Of the 424 pulled, 124 remain, less than the 150 that is too short in the first test. The
    // status follows the finger both ways until it lets go.
    MoveBy({0, 300}, 10);
    EXPECT_EQ(refresh->Status(), LoadingTipStatus::None);
    EXPECT_FALSE(Tip().Root->ActiveSelf());
    Release(10);
    EXPECT_EQ(requests, 0);
}

TEST_F(PullToRefreshTest, ASwipeIsHeardFirstAndMayEndTheDrag) {
    std::vector<SwipeDirection> swipes;
    // Captured by reference, so changing it later changes what the handler answers: true ends the
    // drag, false lets it go on.
    bool endsDrag = true;
    refresh->OnSwipe = [&](SwipeDirection d) {
        swipes.push_back(d);
        return endsDrag;
    };
    // 101 to the right while pulled far enough: the swipe ends the drag, nothing refreshes.
    Pull(400, 101);
    EXPECT_EQ(swipes, std::vector<SwipeDirection>{SwipeDirection::Right});
    EXPECT_EQ(requests, 0);
    // Not a swipe: 100 exactly.
    Step(60);
    // The pull itself is also too short to refresh, so the request count stays at 0 for the last
    // part.
    Pull(150, -100);
    EXPECT_EQ(swipes.size(), 1u);
    // A swipe that lets the drag go on: the refresh follows.
    endsDrag = false;
    Step(60);
    Pull(400, -140);
    EXPECT_EQ(swipes.back(), SwipeDirection::Left);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(refresh->Status(), LoadingTipStatus::WaitLoad);
}

TEST_F(PullToRefreshTest, TheTipFollowsTheLanguage) {
    Press({540, 1300});
    MoveBy({0, -424}, 20);
    // Changed in the middle of a pull: the tip shown is put into the new language without a change
    // of status, and the next status uses it too.
    texts.SetLanguage("Spanish");
    Step();
    EXPECT_EQ(TipText(), "Suelte para actualizar");
    Release(10);
    EXPECT_EQ(TipText(), "Cargando…");
}

} // namespace
