// What the display costs in a window with the software renderer (540 x 960, the default window):
// a full redraw of the busiest screens (the game in play, the home menu) beside presenting a frame
// that only clears, and on the sign-in screen a caret blink and one changed text beside a full
// redraw of the same screen. The "pixels" counter is the area each frame drew. Without a window
// system the windows are the dummy driver's; with one (SDL_VIDEODRIVER=x11, e.g. under xvfb-run)
// the sign-in figures include sending the frame to it, and their CPU counts every thread of the
// process (a GL driver's as well).
#include "account/LoginScene.h"
#include "core/ApplicationManagerScript.h"
#include "core/SharedToolsScript.h"
#include "core/SoundEffectManagerScript.h"
#include "game/view/GameController.h"
#include "game/view/RarorAzeDirurScene.h"
#include "game/view/Settings.h"
#include "mainview/MainViewManagerScript.h"
#include "mainview/ZorvaMainScene.h"
#include "platform/base/Log.h"
#include "platform/desktop/display/Display.h"
#include "platform/desktop/display/UiRenderer.h"
#include "platform/desktop/store/SodiumKeyStore.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/fakes/FakeServices.h"
#include "platform/i18n/Localisation.h"
#include "platform/services/IKeyStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <functional>
#include <memory>

using namespace Zorva;

namespace {

constexpr double Frame = 1.0 / 60.0;
constexpr int WindowWidth = 540;
constexpr int WindowHeight = 960;

// Windows of the software renderer, without a window system when there is none; the screens'
// log lines would only fill the table.
void UseSoftwareWindows() {
    Log::SetMinimumLevel(LogLevel::Warning);
    if (!SDL_getenv("SDL_VIDEODRIVER"))
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
}

// A window of its own with a software renderer and a UI renderer on it, for full redraws.
struct SoftwareWindow {
    SDL_Window* Window = nullptr;
    SDL_Renderer* Renderer = nullptr;
    std::unique_ptr<UiRenderer> Ui;
    Viewport View;

    SoftwareWindow() {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        TTF_Init();
        Window = SDL_CreateWindow("bench", 0, 0, WindowWidth, WindowHeight, SDL_WINDOW_HIDDEN);
        Renderer = Window ? SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (!Renderer)
            return;
        Ui = std::make_unique<UiRenderer>(Renderer);
        SDL_GetRendererOutputSize(Renderer, &View.PixelWidth, &View.PixelHeight);
    }
    ~SoftwareWindow() {
        Ui.reset();
        if (Renderer)
            SDL_DestroyRenderer(Renderer);
        if (Window)
            SDL_DestroyWindow(Window);
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool IsOpen() const { return Ui != nullptr; }
    void DrawEverything() {
        Ui->Draw(View);
        SDL_RenderPresent(Renderer);
    }
};

// The services every screen here needs, and the app's terms.
struct Surroundings {
    std::unique_ptr<SodiumKeyStore> Keys = SodiumKeyStore::WithKeyInMemory();
    Localisation Texts;

    explicit Surroundings(Runtime& runtime) {
        FakeServices::Install(runtime);
        runtime.Services().Register<IKeyStore>(*Keys);
        Texts.LoadFolder((std::filesystem::path(ZORVA_SOURCE_DIR) / "assets" / "localisation").string());
        Localisation::SetCurrent(&Texts);
    }
    ~Surroundings() { Localisation::SetCurrent(nullptr); }
};

bool RunUntil(Runtime& runtime, const std::function<bool()>& condition, double seconds = 5) {
    const double end = runtime.Time() + seconds;
    while (!condition()) {
        if (runtime.Time() >= end)
            return false;
        runtime.Step(Frame);
    }
    return true;
}

// The game a few seconds into play: pieces settled at the bottom, one falling.
struct GameScreen {
    Runtime Frames;
    Surroundings Around{Frames};
    EventSystem Events{Frames};
    bool IsReady = false;

    GameScreen() {
        Kolvar::RegisterRarorAzeDirurScene(Frames.Scenes(), ZORVA_GAME_SOUNDS_DIR);
        Frames.Scenes().LoadScene(Kolvar::RarorAzeDirurSceneName);
        IsReady = RunUntil(Frames, [this] {
            GameObject* root = Frames.Scenes().Find("Game");
            auto* controller = root ? root->GetComponent<Kolvar::GameController>() : nullptr;
            return controller && controller->GetGame();
        });
        // Drops make a heap at the bottom.
        for (int i = 0; i < 6 && IsReady; ++i) {
            Frames.GetInput().PressKey(KeyCode::Space);
            Frames.Step(Frame);
            Frames.GetInput().ReleaseKey(KeyCode::Space);
            Frames.Advance(0.5);
        }
    }
    ~GameScreen() { Frames.Scenes().UnloadAll(); }
};

// The home menu after sign-in, under the main scene's top bar and tabs.
struct HomeScreen {
    Runtime Frames;
    Surroundings Around{Frames};
    EventSystem Events{Frames};
    bool IsReady = false;

    HomeScreen() {
        auto& manager = Frames.CreateObject("ApplicationManager");
        manager.SetActive(false);
        manager.AddComponent<ApplicationManagerScript>().environmentVars = {"QUAV", "code", "1", "false"};
        manager.SetActive(true);
        Frames.CreateObject("SoundEffectManager").AddComponent<SoundEffectManagerScript>();
        Frames.CreateObject("SharedTools").AddComponent<SharedToolsScript>();
        RegisterZorvaMainScene(Frames.Scenes());
        // Without a stored login the main scene opens the sign-in scene: a stand-in here.
        Frames.Scenes().Register(LoginSceneName,
                                 [](Scene& scene) { Ui::MakeCanvas(scene, "LoginCanvas", 50); });
        Frames.Scenes().LoadScene("ZorvaMainScene");
        if (!RunUntil(Frames, [] { return MainViewManagerScript::Instance() != nullptr; }))
            return;
        RunUntil(Frames, [this] { return Frames.Scenes().IsLoaded(LoginSceneName); });
        MainViewManagerScript::Instance()->GoToLoggedInHome();
        IsReady = RunUntil(Frames,
                           [this] { return Frames.Scenes().IsLoaded(MainViewManagerScript::HomeMenuScene); });
        Frames.Advance(1.0);
    }
    ~HomeScreen() { Frames.Scenes().UnloadAll(); }
};

// The sign-in scene as the app shows it before anything is typed, the e-mail field focused.
struct SignInScreen {
    Runtime Frames;
    Surroundings Around{Frames};
    EventSystem Events{Frames};
    Text* Version = nullptr;
    Text* EmailText = nullptr;

    SignInScreen() {
        auto& manager = Frames.CreateObject("ApplicationManager");
        manager.SetActive(false);
        manager.AddComponent<ApplicationManagerScript>().environmentVars = {"QUAV", "code", "1", "false"};
        manager.SetActive(true);
        RegisterLoginScene(Frames.Scenes());
        Frames.Scenes().LoadScene(LoginSceneName, LoadSceneMode::Additive);
        RunUntil(Frames, [this] { return Frames.Scenes().IsLoaded(LoginSceneName); });
        Frames.Advance(1.0);
        if (GameObject* object = Frames.Scenes().Find("VersionInfo"))
            Version = object->GetComponent<Text>();
        if (GameObject* object = Frames.Scenes().Find("EmailField")) {
            if (auto* field = object->GetComponent<InputField>()) {
                field->ActivateInputField();
                EmailText = field->TextComponent.Get();
            }
        }
        Frames.Step(Frame);
    }
    ~SignInScreen() { Frames.Scenes().UnloadAll(); }
};

template <class Screen>
void FullRedraw(benchmark::State& state) {
    UseSoftwareWindows();
    // Open first, so that layout measures texts with the fonts they are drawn with.
    auto fonts = Display::Create(DisplayKind::Headless, WindowWidth, WindowHeight);
    SoftwareWindow window;
    Screen screen;
    if (!fonts || !screen.IsReady || !window.IsOpen()) {
        state.SkipWithError("the screen or the window did not open");
        return;
    }
    window.DrawEverything(); // text and picture textures are made once, as in a running app
    for (auto _ : state)
        window.DrawEverything();
    state.counters["pixels"] = double(window.Ui->LastDrawing().Pixels);
}

void GameFullRedraw(benchmark::State& state) {
    FullRedraw<GameScreen>(state);
}
BENCHMARK(GameFullRedraw)->Unit(benchmark::kMillisecond);

void HomeFullRedraw(benchmark::State& state) {
    FullRedraw<HomeScreen>(state);
}
BENCHMARK(HomeFullRedraw)->Unit(benchmark::kMillisecond);

// The baseline of both: a frame that only clears the window and shows it.
void ClearedFrame(benchmark::State& state) {
    UseSoftwareWindows();
    SoftwareWindow window;
    if (!window.IsOpen()) {
        state.SkipWithError("the window did not open");
        return;
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(window.Renderer, 17, 20, 24, 255);
        SDL_RenderClear(window.Renderer);
        SDL_RenderPresent(window.Renderer);
    }
    state.counters["pixels"] = double(window.View.PixelWidth) * window.View.PixelHeight;
}
void GameFullRedraw_Baseline(benchmark::State& state) {
    ClearedFrame(state);
}
BENCHMARK(GameFullRedraw_Baseline)->Unit(benchmark::kMillisecond);
void HomeFullRedraw_Baseline(benchmark::State& state) {
    ClearedFrame(state);
}
BENCHMARK(HomeFullRedraw_Baseline)->Unit(benchmark::kMillisecond);

// The sign-in screen in the app's own window display, one change a frame.
void SignInChange(benchmark::State& state, const std::function<void(SignInScreen&, int)>& change) {
    UseSoftwareWindows();
    auto display = Display::Create(DisplayKind::Window, WindowWidth, WindowHeight);
    SignInScreen screen;
    if (!display || !screen.Version || !screen.EmailText) {
        state.SkipWithError("no window or no sign-in screen");
        return;
    }
    for (int i = 0; i < 2; ++i) { // both looks drawn once, their textures made
        change(screen, i);
        display->Present();
    }
    int i = 0;
    double pixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        change(screen, ++i);
        state.ResumeTiming();
        benchmark::DoNotOptimize(display->Present());
        pixels += double(display->LastDrawing().Pixels);
    }
    state.counters["pixels"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
}

// The focused field's caret turns on or off: frames run until its blink changes it.
void SignInCaretBlink(benchmark::State& state) {
    SignInChange(state, [](SignInScreen& screen, int) {
        const bool shown = screen.EmailText->IsCaretVisible();
        for (int frame = 0; frame < 120 && screen.EmailText->IsCaretVisible() == shown; ++frame)
            screen.Frames.Step(Frame);
    });
}
BENCHMARK(SignInCaretBlink)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The version line changes between two values.
void SignInOneText(benchmark::State& state) {
    SignInChange(state, [](SignInScreen& screen, int i) {
        screen.Version->SetText(i % 2 ? "Official 0.1.0 L-1" : "Official 0.1.0 L-2");
    });
}
BENCHMARK(SignInOneText)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The baseline of both: the whole sign-in screen drawn again in the same kind of window.
void SignInFullRedraw(benchmark::State& state) {
    UseSoftwareWindows();
    auto fonts = Display::Create(DisplayKind::Headless, WindowWidth, WindowHeight);
    SoftwareWindow window;
    SignInScreen screen;
    if (!fonts || !window.IsOpen() || !screen.Version) {
        state.SkipWithError("no window or no sign-in screen");
        return;
    }
    window.DrawEverything();
    for (auto _ : state)
        window.DrawEverything();
    state.counters["pixels"] = double(window.Ui->LastDrawing().Pixels);
}
void SignInCaretBlink_Baseline(benchmark::State& state) {
    SignInFullRedraw(state);
}
BENCHMARK(SignInCaretBlink_Baseline)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
void SignInOneText_Baseline(benchmark::State& state) {
    SignInFullRedraw(state);
}
BENCHMARK(SignInOneText_Baseline)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace
