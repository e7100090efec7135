#include "app/App.h"

#include "app/ScriptRunner.h"
#include "app/ShowcaseScene.h"
#include "platform/desktop/display/Display.h"
#include "platform/desktop/system/DesktopSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/EventSystem.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace Zorva {

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;

bool HasWindowSystem() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

} // namespace

int RunApp(const AppOptions& options) {
    Runtime runtime;
    EventSystem events(runtime);
    bool automated = !options.ScriptPath.empty() || options.Headless;
    DesktopSystem system(/*openExternally=*/!automated);

    DisplayKind kind = options.Headless || !HasWindowSystem() ? DisplayKind::Headless : DisplayKind::Window;
    if (kind == DisplayKind::Headless && !options.Headless)
        Log::Info("No window system found: running headless");
    auto display = Display::Create(kind, options.Width, options.Height);
    if (!display && kind == DisplayKind::Window) {
        Log::Warning("The window could not open: running headless");
        kind = DisplayKind::Headless;
        display = Display::Create(kind, options.Width, options.Height);
    }

    if (!options.OutputDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.OutputDir, ec);
    }
    std::unique_ptr<ScriptRunner> script;
    if (automated) {
        script = std::make_unique<ScriptRunner>(runtime, events, display.get(), options.OutputDir);
        if (options.ScriptPath.empty() || options.ScriptPath == "-") {
            script->ReadStandardInput();
        } else if (std::string error; !script->LoadFile(options.ScriptPath, error)) {
            std::fprintf(stderr, "zorva: %s\n", error.c_str());
            return 1;
        }
    }

    RegisterShowcaseScene(runtime.Scenes());
    std::string first = options.FirstScene.empty() ? "Showcase" : options.FirstScene;
    if (!runtime.Scenes().IsRegistered(first)) {
        std::fprintf(stderr, "zorva: no scene named '%s'\n", first.c_str());
        return 1;
    }
    runtime.Scenes().LoadScene(first);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto nextFrame = last;
    int status = 0;
    while (!runtime.IsQuitRequested()) {
        if (display)
            display->PumpEvents(runtime);
        if (script) {
            script->BeforeFrame();
            if (script->GetState() == ScriptRunner::State::Failed) {
                std::fprintf(stderr, "zorva: script failed at %s\n", script->FailureMessage().c_str());
                status = 2;
                break;
            }
            if (script->GetState() == ScriptRunner::State::Finished && kind == DisplayKind::Headless)
                break;
        }
        bool fastForward = script && script->WantsFastForward();
        auto now = Clock::now();
        double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        runtime.Step(fastForward ? FrameSeconds : elapsed);
        bool presented = kind == DisplayKind::Window && display->Present(runtime.Time());
        if (fastForward) {
            nextFrame = Clock::now();
            continue;
        }
        // Pace to 60 frames a second unless presenting already waited for the screen.
        if (!presented || !display->IsVsynced()) {
            nextFrame +=
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FrameSeconds));
            auto after = Clock::now();
            if (nextFrame > after)
                std::this_thread::sleep_until(nextFrame);
            else
                nextFrame = after;
        }
    }
    return status;
}

} // namespace Zorva
