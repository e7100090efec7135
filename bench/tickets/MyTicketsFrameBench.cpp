// One frame of the My Tickets screen while its today list of 1,000 tickets scrolls, beside the same
// frame with an empty list (which shows no list at all), headless at 1080 x 1920: the frame's updates
// alone, and the updates with the drawing; and the drawn frame beside one of a screenful of tickets.
#include "bench/common/ScrollingFrames.h"
#include "entities/tickets/AccountTicketsResponseEntity.h"
#include "platform/desktop/display/Display.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/fakes/FakeServices.h"
#include "platform/i18n/Localisation.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RecyclingScrollList.h"
#include "tickets/MyTicketsScene.h"
#include "tickets/mytickets/MyTickets.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using namespace Zorva;

namespace {

constexpr double Frame = Bench::FrameSeconds;

struct TicketsScreen {
    Localisation texts;
    Runtime runtime;
    EventSystem events{runtime};
    FakeServices& fakes = FakeServices::Install(runtime);
    RecyclingScrollList* list = nullptr;

    explicit TicketsScreen(int tickets) {
        texts.LoadFolder((std::filesystem::path(ZORVA_SOURCE_DIR) / "assets" / "localisation").string());
        texts.SetLanguage("English");
        Localisation::SetCurrent(&texts);
        RegisterMyTicketsScene(runtime.Scenes());
        runtime.Scenes().LoadScene(MyTickets::SceneName);
        for (int i = 0; i < 10 && !MyTickets::Instance(); ++i)
            runtime.Step(Frame);
        // The answer the sections hear: tickets in use, each with its barcode and a date.
        auto answer = std::make_shared<AccountTicketsResponseEntity>();
        for (int i = 0; i < tickets; ++i) {
            auto ticket = std::make_shared<AccountTicketItemEntity>();
            ticket->TicketId = 80000 + i;
            ticket->TicketTitle = "General Admission " + std::to_string(i + 1);
            ticket->Barcode = "QVT" + std::to_string(800000 + i);
            ticket->TicketExpiration = DateTime(2025, 6, 2, 23, 59);
            ticket->WasScanned = i % 7 == 0;
            answer->TicketsInUse.push_back(ticket);
        }
        MyTickets::Instance()->OnUpdateAccountTicketsEvent.Raise(answer);
        list = runtime.Scenes()
                   .Find("MyTicketsCanvas/Sections/TodaySection/TodayList")
                   ->GetComponent<RecyclingScrollList>();
        runtime.Advance(1);
    }
    ~TicketsScreen() {
        runtime.Scenes().UnloadAll();
        Localisation::SetCurrent(nullptr);
    }
};

void UpdateFrame(benchmark::State& state, int tickets) {
    TicketsScreen screen(tickets);
    Bench::TimeScrollingUpdates(state, screen.runtime, *screen.list);
}

// Headless, every frame is drawn whole; in a window (the software renderer; SDL's dummy video
// driver without a window system) only what changed is drawn again.
void DrawnFrame(benchmark::State& state, int tickets, DisplayKind kind = DisplayKind::Headless) {
    TicketsScreen screen(tickets);
    if (kind == DisplayKind::Window)
        setenv("SDL_VIDEODRIVER", "dummy", 0); // unless told otherwise (x11 under xvfb-run)
    auto display =
        kind == DisplayKind::Window ? Display::Create(kind, 540, 960) : Display::Create(kind, 1080, 1920);
    if (!display) {
        state.SkipWithError("no display");
        return;
    }
    Bench::TimeScrollingDrawn(state, screen.runtime, *screen.list, *display);
}

void MyTicketsFrameUpdates(benchmark::State& state) {
    UpdateFrame(state, 1000);
}
void MyTicketsFrameUpdates_Baseline(benchmark::State& state) {
    UpdateFrame(state, 0);
}
void MyTicketsFrameDrawn(benchmark::State& state) {
    DrawnFrame(state, 1000);
}
void MyTicketsFrameDrawn_Baseline(benchmark::State& state) {
    DrawnFrame(state, 0);
}
// The same drawn frame beside a list of a screenful (8 tickets, scrolling too): what the thousand
// cost over the rows on screen.
void ThousandBesideScreenfulDrawn(benchmark::State& state) {
    DrawnFrame(state, 1000);
}
void ThousandBesideScreenfulDrawn_Baseline(benchmark::State& state) {
    DrawnFrame(state, 8);
}
void ThousandInAWindow(benchmark::State& state) {
    DrawnFrame(state, 1000, DisplayKind::Window);
}
void ThousandInAWindow_Baseline(benchmark::State& state) {
    DrawnFrame(state, 8, DisplayKind::Window);
}
BENCHMARK(MyTicketsFrameUpdates)->Unit(benchmark::kMicrosecond);
BENCHMARK(MyTicketsFrameUpdates_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(MyTicketsFrameDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(MyTicketsFrameDrawn_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(ThousandBesideScreenfulDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(ThousandBesideScreenfulDrawn_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(ThousandInAWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(ThousandInAWindow_Baseline)->Unit(benchmark::kMicrosecond);

} // namespace
