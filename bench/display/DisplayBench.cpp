// Drawing a full 1080 x 1920 frame headless against only clearing the same target, and the
// check that lets an unchanged screen skip drawing against the same clear.
#include "app/ShowcaseScene.h"
#include "platform/desktop/display/Display.h"
#include "platform/desktop/display/UiRenderer.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/EventSystem.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

using namespace Zorva;

namespace {

// The software renderer draws into the surface's memory, so the destructor destroys the renderer
// first and frees the surface after it.
struct Target {
    SDL_Surface* Surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* Renderer = SDL_CreateSoftwareRenderer(Surface);
    Viewport View{1080, 1920, {1080, 1920}};
    ~Target() {
        SDL_DestroyRenderer(Renderer);
        SDL_FreeSurface(Surface);
    }
};

struct ShowcaseScreen {
    // Declared before the event system, which is built on it and so must also be destroyed first.
    Runtime runtime;
    EventSystem events{runtime};
    ShowcaseScreen() {
        RegisterShowcaseScene(runtime.Scenes());
        runtime.Scenes().LoadScene("Showcase");
        // Gives the loaded scene 0.2 seconds of run time before a benchmark draws it.
        runtime.Advance(0.2);
    }
};

void HeadlessDraw(benchmark::State& state) {
    TTF_Init();
    ShowcaseScreen screen;
    Target target;
    // Declared after the target, so it is destroyed while the SDL renderer it was given still
    // exists.
    UiRenderer ui(target.Renderer);
    ui.Draw(target.View); // text textures are made once, as in a running app
    for (auto _ : state)
        ui.Draw(target.View);
}
BENCHMARK(HeadlessDraw)->Unit(benchmark::kMicrosecond);

// Clears a surface of the same size and format, so the ratio shows what drawing the scene costs
// beyond filling its pixels.
void HeadlessDraw_Baseline(benchmark::State& state) {
    Target target;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.Renderer, 17, 20, 24, 255);
        SDL_RenderClear(target.Renderer);
    }
}
BENCHMARK(HeadlessDraw_Baseline)->Unit(benchmark::kMicrosecond);

void UnchangedFrameCheck(benchmark::State& state) {
    ShowcaseScreen screen;
    auto display = Display::Create(DisplayKind::Headless, 1080, 1920);
    // Takes the first drawing out of the timing; the runtime is not stepped afterwards, so each
    // timed call meets an unchanged screen.
    display->Present();
    for (auto _ : state)
        benchmark::DoNotOptimize(display->Present());
}
BENCHMARK(UnchangedFrameCheck)->Unit(benchmark::kMicrosecond);

// Repeats the clear under this name because results are paired by the "_Baseline" suffix.
void UnchangedFrameCheck_Baseline(benchmark::State& state) {
    HeadlessDraw_Baseline(state);
}
BENCHMARK(UnchangedFrameCheck_Baseline)->Unit(benchmark::kMicrosecond);

} // namespace
