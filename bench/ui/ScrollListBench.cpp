// One frame of a recycling list of a thousand rows while it scrolls, beside the same frame with an
// empty list, headless at 1080 x 1920: the frame's updates alone, and the updates with the drawing.
#include "bench/common/ScrollingFrames.h"
#include "platform/desktop/display/Display.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/i18n/Localisation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/RecyclingScrollList.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/PullToRefresh.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

using namespace Zorva;

namespace {

constexpr double Frame = Bench::FrameSeconds;

// A screen with a header and a list under pull-to-refresh whose rows are cards with an icon, a
// title and a caption, as the tickets screen has them.
struct ListScreen {
    // Order matters: events is built from runtime, so runtime must be declared before it.
    Localisation texts;
    Runtime runtime;
    EventSystem events{runtime};
    RecyclingScrollList* list = nullptr;

    explicit ListScreen(int rows) {
        texts.LoadFolder((std::filesystem::path(ZORVA_SOURCE_DIR) / "assets" / "localisation").string());
        // Hands out a pointer to a member, so the screen must outlive its use; the destructor
        // clears it.
        Localisation::SetCurrent(&texts);
        auto& canvas = Ui::MakeCanvas(*runtime.Scenes().GetActiveScene(), "Canvas").Owner();
        Ui::MakeImage(canvas, Theme::Paper);
        Ui::MakeColumn(canvas);
        auto& header = canvas.CreateChild("Header");
        Ui::LayoutOf(header).SetPreferredHeight(220);
        Ui::MakeImage(header, Theme::Night);
        Ui::MakeText(Ui::MakeFill(header, "Title", 60), "My Tickets",
                     Theme::ScreenTitle.WithInk(Color::White()));
        auto& object = canvas.CreateChild("List");
        // The header asks for a fixed 220 and the list takes the height that is left.
        Ui::LayoutOf(object).SetFlexibleHeight(1);
        auto& refresh = object.AddComponent<PullToRefresh>();
        // Points at a component that belongs to the scene, so it is good only until the destructor
        // unloads the scenes.
        list = &refresh.List();
        list->SetSpacing(4);
        // Builds the look of a row once, with empty texts; the row provider fills them in for each
        // index. The names given here are the paths the provider searches for.
        list->AddTemplate("Row", [](GameObject& row) {
            Ui::LayoutOf(row).SetPreferredHeight(188);
            auto& card = Ui::MakeFill(row, "Card", 8);
            Ui::MakeImage(card, Theme::Card, 32);
            // The left padding of 176 keeps the texts clear of the disc, which is 112 wide and set
            // 36 in from the edge.
            Ui::MakeColumn(card, 6, {.Left = 176, .Right = 40}, Alignment::MiddleLeft);
            auto& disc = Ui::MakeObject(card, "Disc", {0, 0.5f}, {36, 0}, {112, 112});
            // The card is a column, so without this the disc would be stacked with the title and
            // caption.
            Ui::KeepOutOfLayout(disc);
            Ui::MakeImage(disc, Theme::SoftFace, 56);
            Ui::MakeIcon(disc, "Icon", {0.5f, 0.5f}, {0, 0}, 80, Icons::Ticket, Theme::Accent);
            Ui::MakeText(card.CreateChild("Title"), "", Theme::SectionTitle.WithSize(44));
            Ui::MakeText(card.CreateChild("Caption"), "", Theme::Caption);
        });
        // Rows are reused, so both texts are set each time; one left out could still show another
        // index's words. Index 25 gives "Gallery talk 26" and "Room 101". Find's result is used
        // unchecked, so renaming a child in the template means changing the path here too.
        refresh.SetRowProvider([](RecyclingScrollList& l, int index) {
            ScrollListRow& row = l.NewRow("Row");
            row.Owner()
                .Find("Card/Title")
                ->GetComponent<Text>()
                ->SetText("Gallery talk " + std::to_string(index + 1));
            row.Owner()
                .Find("Card/Caption")
                ->GetComponent<Text>()
                ->SetText("Room " + std::to_string(100 + index % 24));
            return &row;
        });
        // Comes after the template and the provider, since showing items needs both.
        refresh.ShowItems(rows);
        // Runs one frame before any timing, which keeps the first frame's work out of the
        // measurement.
        runtime.Step(Frame);
    }
    ~ListScreen() {
        // The scenes go while the texts are still current; only then is the pointer cleared,
        // before the member it points to is destroyed.
        runtime.Scenes().UnloadAll();
        Localisation::SetCurrent(nullptr);
    }
};

// The screen is built before the timing helper is called, so its setup is not part of the
// scrolling frames.
void UpdateFrame(benchmark::State& state, int rows) {
    ListScreen screen(rows);
    Bench::TimeScrollingUpdates(state, screen.runtime, *screen.list);
}

void DrawnFrame(benchmark::State& state, int rows) {
    ListScreen screen(rows);
    auto display = Display::Create(DisplayKind::Headless, 1080, 1920);
    if (!display) {
        // The return is needed as well: SkipWithError only marks the run as failed, and display is
        // dereferenced below.
        state.SkipWithError("no display");
        return;
    }
    Bench::TimeScrollingDrawn(state, screen.runtime, *screen.list, *display);
}

void ScrollingFrameUpdates(benchmark::State& state) {
    UpdateFrame(state, 1000);
}
void ScrollingFrameUpdates_Baseline(benchmark::State& state) {
    // With no rows, what remains is the cost of the frame itself, so the difference from the run
    // above is what the rows cost.
    UpdateFrame(state, 0);
}
void ScrollingFrameDrawn(benchmark::State& state) {
    DrawnFrame(state, 1000);
}
void ScrollingFrameDrawn_Baseline(benchmark::State& state) {
    DrawnFrame(state, 0);
}
BENCHMARK(ScrollingFrameUpdates)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScrollingFrameUpdates_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScrollingFrameDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScrollingFrameDrawn_Baseline)->Unit(benchmark::kMicrosecond);

} // namespace
