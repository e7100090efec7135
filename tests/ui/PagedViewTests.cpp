#include "ControlsWorld.h"
#include "platform/ui/PagedView.h"
#include "platform/ui/Text.h"

#include <string>
#include <utility>
#include <vector>

using namespace Zorva;

namespace {

// A full-width view 800 high in the middle of the screen; each page shows a label.
struct PagedViewTest : ControlsWorld {
    PagedView* view = nullptr;
    std::vector<std::pair<int, int>> changes; // new and previous index (-1: none)

    void SetUp() override {
        auto& object = Ui::MakeObject(canvas.Owner(), "Pager", {0.5f, 0.5f}, {0, 0}, {1080, 800});
        view = &object.AddComponent<PagedView>();
        view->SetPageTemplate([](GameObject& page) { Ui::MakeText(Ui::MakeFill(page, "Label"), "", 40); });
        view->OnPageChanged.Subscribe([this](PagedViewPage* now, PagedViewPage* before) {
            changes.emplace_back(now ? now->Index() : -1, before ? before->Index() : -1);
        });
        Step();
    }
    void AddPages(int count) {
        for (int i = 0; i < count; ++i)
            view->AddPage("Ticket " + std::to_string(i));
        Step();
    }
    float Shown() const { return -view->Strip().Transform().AnchoredPosition().x / 1080; }
};

TEST_F(PagedViewTest, WithoutPagesThereIsNoCurrentPageAndNothingTurns) {
    EXPECT_EQ(view->CurrentPageIndex(), -1);
    EXPECT_EQ(view->CurrentPageNumber(), 0);
    EXPECT_EQ(view->CurrentPage(), nullptr);
    EXPECT_FALSE(view->SetCurrentPage(0));
    view->NextPage();
    view->PreviousPage();
    Drag({800, 960}, {-600, 0}, 10);
    EXPECT_EQ(view->CurrentPageIndex(), -1);
    EXPECT_TRUE(changes.empty());
    // Pages added but none made current yet: still none.
    AddPages(2);
    EXPECT_EQ(view->CurrentPage(), nullptr);
    view->NextPage();
    EXPECT_TRUE(changes.empty());
}

TEST_F(PagedViewTest, SettingThePageRaisesTheEventEvenForThePageItIsOn) {
    AddPages(5);
    EXPECT_EQ(view->PageCount(), 5);
    EXPECT_EQ(view->Pages()[3]->Title(), "Ticket 3");
    EXPECT_NE(view->Pages()[3]->Owner().Find("Label"), nullptr); // from the template
    view->DefaultPageIndex = 2;
    ASSERT_TRUE(view->SetCurrentPage(view->DefaultPageIndex));
    EXPECT_EQ(view->CurrentPageNumber(), 3);
    EXPECT_EQ(Shown(), 2);
    ASSERT_TRUE(view->SetCurrentPage(2));
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{2, -1}, {2, 2}}));
    EXPECT_FALSE(view->SetCurrentPage(5));
    EXPECT_EQ(view->CurrentPageIndex(), 2);

    view->RemoveAllPages();
    EXPECT_EQ(view->CurrentPageIndex(), -1);
    EXPECT_EQ(view->PageCount(), 0);
    Step();
    EXPECT_EQ(view->Strip().ChildCount(), 0u);
}

TEST_F(PagedViewTest, NextAndPreviousSlideOnePageAndStopAtTheEnds) {
    AddPages(3);
    view->SetCurrentPage(0);
    changes.clear();
    view->PreviousPage();
    EXPECT_TRUE(changes.empty());
    view->NextPage();
    EXPECT_EQ(view->CurrentPageIndex(), 1);
    EXPECT_EQ(changes.back(), std::make_pair(1, 0));
    Step(5);
    EXPECT_GT(Shown(), 0);
    EXPECT_LT(Shown(), 1);
    Step(30);
    EXPECT_EQ(Shown(), 1);
    view->NextPage();
    view->NextPage();
    Step(30);
    EXPECT_EQ(view->CurrentPageIndex(), 2);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(Shown(), 2);
}

TEST_F(PagedViewTest, SwipesTurnThePageAndShortOnesSpringBack) {
    AddPages(3);
    view->SetCurrentPage(1);
    changes.clear();
    // A slow drag of a third of the page to the left: back to where it was.
    Drag({800, 960}, {-360, 0}, 30, 10);
    Step(30);
    EXPECT_EQ(view->CurrentPageIndex(), 1);
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(changes.empty());
    // Past half way to the left: the next page.
    Drag({900, 960}, {-600, 0}, 30, 10);
    Step(30);
    EXPECT_EQ(view->CurrentPageIndex(), 2);
    EXPECT_EQ(Shown(), 2);
    // A quick short flick to the right: the previous page.
    Drag({300, 960}, {200, 0}, 4);
    Step(30);
    EXPECT_EQ(view->CurrentPageIndex(), 1);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{2, 1}, {1, 2}}));
    // Past the last page it stretches and comes back.
    view->SetCurrentPage(2);
    Drag({900, 960}, {-700, 0}, 20, 10);
    Step(30);
    EXPECT_EQ(view->CurrentPageIndex(), 2);
    EXPECT_EQ(Shown(), 2);
}

} // namespace
