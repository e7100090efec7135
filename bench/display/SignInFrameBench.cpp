// What the display costs a frame on the sign-in screen, headless at 1080 x 1920: a frame in which
// nothing changed, and a frame in which one text changed, each beside a full redraw of the same
// screen.
#include "account/Login.h"
#include "account/LoginScene.h"
#include "core/ApplicationManagerScript.h"
#include "platform/desktop/display/Display.h"
#include "platform/desktop/display/UiRenderer.h"
#include "platform/desktop/store/SodiumKeyStore.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/i18n/Localisation.h"
#include "platform/fakes/MemoryKeyValueStore.h"
#include "platform/fakes/FakeServices.h"
#include "platform/services/IKeyStore.h"
#include "platform/services/IKeyValueStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

using namespace Zorva;

namespace {

constexpr double Frame = 1.0 / 60.0;

// The sign-in scene, built and started as the app shows it before anything is typed.
struct SignInScreen {
    MemoryKeyValueStore store;
    std::unique_ptr<SodiumKeyStore> keys = SodiumKeyStore::WithKeyInMemory();
    Localisation texts;
    Runtime runtime;
    EventSystem events{runtime};
    Text* version = nullptr;

    SignInScreen() {
        FakeServices::Install(runtime);
        runtime.Services().Register<IKeyValueStore>(store);
        runtime.Services().Register<IKeyStore>(*keys);
        texts.LoadFolder((std::filesystem::path(ZORVA_SOURCE_DIR) / "assets" / "localisation").string());
        Localisation::SetCurrent(&texts);
        auto& manager = runtime.CreateObject("ApplicationManager");
        manager.SetActive(false);
        manager.AddComponent<ApplicationManagerScript>().environmentVars = {"QUAV", "code", "1", "false"};
        manager.SetActive(true);
        RegisterLoginScene(runtime.Scenes());
        runtime.Scenes().LoadScene(LoginSceneName, LoadSceneMode::Additive);
        for (int i = 0; i < 10 && !runtime.Scenes().IsLoaded(LoginSceneName); ++i)
            runtime.Step(Frame);
        runtime.Advance(0.5);
        if (GameObject* object = runtime.Scenes().Find("VersionInfo"))
            version = object->GetComponent<Text>();
    }
    ~SignInScreen() {
        runtime.Scenes().UnloadAll();
        Localisation::SetCurrent(nullptr);
    }
};

// A frame in which nothing changed since the last one was shown.
void SignInUnchangedFrame(benchmark::State& state) {
    SignInScreen screen;
    auto display = Display::Create(DisplayKind::Headless, 1080, 1920);
    if (!display || !screen.version) {
        state.SkipWithError("no display or no sign-in screen");
        return;
    }
    display->Present(); // the first frame draws everything and makes the text textures
    for (auto _ : state)
        benchmark::DoNotOptimize(display->Present());
}
BENCHMARK(SignInUnchangedFrame)->Unit(benchmark::kMicrosecond);

// A frame after one text changed: the version line, between two values whose textures are made.
void SignInOneTextChange(benchmark::State& state) {
    SignInScreen screen;
    auto display = Display::Create(DisplayKind::Headless, 1080, 1920);
    if (!display || !screen.version) {
        state.SkipWithError("no display or no sign-in screen");
        return;
    }
    const std::string values[] = {"Official 0.1.0 L-1", "Official 0.1.0 L-2"};
    for (const auto& value : values) {
        screen.version->SetText(value);
        display->Present();
    }
    int i = 0;
    for (auto _ : state) {
        screen.version->SetText(values[++i % 2]);
        benchmark::DoNotOptimize(display->Present());
    }
}
BENCHMARK(SignInOneTextChange)->Unit(benchmark::kMicrosecond);

// The baseline of both: drawing the whole screen into the same kind of target.
void FullRedraw(benchmark::State& state) {
    SignInScreen screen;
    auto display = Display::Create(DisplayKind::Headless, 1080, 1920); // starts SDL and its fonts
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        UiRenderer ui(renderer);
        Viewport view{1080, 1920, {1080, 1920}};
        ui.Draw(view);
        for (auto _ : state)
            ui.Draw(view);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
void SignInUnchangedFrame_Baseline(benchmark::State& state) {
    FullRedraw(state);
}
BENCHMARK(SignInUnchangedFrame_Baseline)->Unit(benchmark::kMicrosecond);
void SignInOneTextChange_Baseline(benchmark::State& state) {
    FullRedraw(state);
}
BENCHMARK(SignInOneTextChange_Baseline)->Unit(benchmark::kMicrosecond);

} // namespace
