#include "app/App.h"

#include "account/LoginScene.h"
#include "app/AppLanguage.h"
#include "app/ClockCommand.h"
#include "app/ControlsShowcaseScene.h"
#include "app/DesktopServices.h"
#include "app/FramePacer.h"
#include "app/OutboxCommand.h"
#include "app/QuitSignals.h"
#include "app/ScanTicketCommand.h"
#include "app/ScriptRunner.h"
#include "app/ServiceFaultCommand.h"
#include "app/ServiceMessageCommand.h"
#include "app/ShowcaseScene.h"
#include "core/BootloaderScene.h"
#include "game/view/RarorAzeDirurScene.h"
#include "mainview/ZorvaMainScene.h"
#include "membership/MembershipContents.h"
#include "messaging/InAppMessagingTab.h"
#include "miniapps/PelnorScene.h"
#include "miniapps/WebLinkDrawerIcons.h"
#include "platform/base/Log.h"
#include "platform/desktop/display/Display.h"
#include "platform/desktop/http/CurlReachability.h"
#include "platform/engine/Runtime.h"
#include "platform/i18n/Localisation.h"
#include "platform/time/ShiftedWallClock.h"
#include "platform/time/SystemWallClock.h"
#include "platform/ui/EventSystem.h"
#include "support/UserReportingOverlay.h"
#include "tickets/MyTicketsScene.h"
#include "tickets/history/TicketHistoryPlace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace Zorva {

namespace {

bool HasWindowSystem() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// Scheme, host and port of an address: what the reachability test asks for.
std::string OriginOf(const std::string& url) {
    auto scheme = url.find("://");
    if (scheme == std::string::npos)
        return url;
    auto path = url.find_first_of("/?#", scheme + 3);
    return path == std::string::npos ? url + "/" : url.substr(0, path) + "/";
}

// The hour of the day at which a run with a fixed "today" starts.
constexpr int TodayStartHour = 10;

// A run with a fixed "today": the device clock starts at that day's start hour, local time, and runs on.
void FixToday(const std::string& day) {
    const DateTime start = DateTime::TryParseIso(day)->AddHours(TodayStartHour);
    IWallClock::SetDevice(ShiftedWallClock::StartingAt(start, std::make_shared<SystemWallClock>()));
    Log::Info("Today is " + day + " for this run: the clock starts at " + start.ToString("HH:mm") +
              " local time (" + IWallClock::Device()->TimeZoneName() + ")");
}

} // namespace

int RunApp(const AppOptions& options) {
    // Before SDL starts: it leaves handlers that are already set alone.
    QuitSignals signals;
    if (options.DebugLog)
        Log::SetMinimumLevel(LogLevel::Debug);
    if (!options.Today.empty())
        FixToday(options.Today);
    Runtime runtime;
    EventSystem events(runtime);
    bool automated = !options.ScriptPath.empty() || options.Headless;

    std::string first = options.FirstScene.empty() ? BootloaderSceneName : options.FirstScene;
    std::optional<BuildConfiguration> configuration;
    if (!options.ConfigPath.empty()) {
        std::string error;
        configuration = BuildConfiguration::Load(options.ConfigPath, error);
        if (!configuration) {
            std::fprintf(stderr, "zorva: %s\n", error.c_str());
            return 1;
        }
    } else if (first == BootloaderSceneName) {
        std::fprintf(stderr, "zorva: the start-up needs the build's settings: --config FILE "
                             "(config/demo.json runs against the local service)\n");
        return 1;
    }
    DesktopServices::Options serviceOptions;
    serviceOptions.DataDir = options.DataDir;
    serviceOptions.ContactsDir = options.ContactsDir;
    serviceOptions.CaBundle = configuration ? configuration->CaBundle : "";
    serviceOptions.ReachabilityUrl = configuration ? OriginOf(configuration->InitialZorvaDataUrl) : "";
    serviceOptions.AssetsDir = ZORVA_ASSETS_DIR;
    serviceOptions.OpenLinksExternally = !automated;
    serviceOptions.RecordAudio = options.Headless || !HasWindowSystem();
    serviceOptions.HttpConnectSeconds = options.HttpConnectSeconds;
    serviceOptions.HttpStallSeconds = options.HttpStallSeconds;
    serviceOptions.HttpTotalSeconds = options.HttpTotalSeconds;
    serviceOptions.UserReportUrl = configuration ? configuration->UserReportUrl : "";
    serviceOptions.UserReportProject = configuration ? configuration->UserReportProject : "";
    DesktopServices services(runtime, serviceOptions);
    // The local service's outbox and fault switchboard, for scripts that drive the app against it.
    RegisterOutboxCommand(runtime, serviceOptions.ReachabilityUrl);
    RegisterServiceFaultCommand(runtime, serviceOptions.ReachabilityUrl);
    RegisterScanTicketCommand(runtime, serviceOptions.ReachabilityUrl);
    RegisterClockCommand(runtime);
    RegisterServiceMessageCommand(runtime, serviceOptions.ReachabilityUrl);
    Localisation& texts = *Localisation::Current();
    if (std::string error; !ChooseStartLanguage(texts, options.Language, error)) {
        std::fprintf(stderr, "zorva: %s\n", error.c_str());
        return 1;
    }

    DisplayKind kind = options.Headless || !HasWindowSystem() ? DisplayKind::Headless : DisplayKind::Window;
    if (kind == DisplayKind::Headless && !options.Headless)
        Log::Info("No window system found: running headless");
    auto display = Display::Create(kind, options.Width, options.Height);
    if (!display && kind == DisplayKind::Window) {
        Log::Warning("The window could not open: running headless");
        kind = DisplayKind::Headless;
        display = Display::Create(kind, options.Width, options.Height);
    }
    // Problem reports take their screenshots from the display.
    if (display)
        runtime.Services().Register<IScreenCapture>(*display, display->LifeTokenOf());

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
    RegisterControlsShowcaseScene(runtime.Scenes());
    Kolvar::RegisterRarorAzeDirurScene(runtime.Scenes());
    MainSceneContents mainSceneContents = MembershipContents();
    // The ticket history opens from the profile tab, the account's own page.
    AddTicketHistory(mainSceneContents, TabsEnum::Profile);
    RegisterZorvaMainScene(runtime.Scenes(), std::move(mainSceneContents));
    RegisterMembershipScenes(runtime.Scenes());
    RegisterInAppMessagingTab(runtime.Scenes());
    RegisterPelnorScene(runtime.Scenes());
    RegisterWebLinkDrawerIcons(runtime.Scenes());
    RegisterLoginScene(runtime.Scenes());
    RegisterUserReporting(runtime);
    RegisterMyTicketsScene(runtime.Scenes());
    if (configuration)
        RegisterBootloaderScene(runtime.Scenes(), *configuration);
    if (!runtime.Scenes().IsRegistered(first)) {
        std::fprintf(stderr, "zorva: no scene named '%s'\n", first.c_str());
        return 1;
    }
    // The start-up asks at once whether the internet is there: let the first test finish first
    // (its answer wakes the loop), or give up waiting after a few seconds.
    constexpr double FirstTestSeconds = 5.0;
    bool firstLoaded = false;
    auto loadFirstWhenReady = [&] {
        if (firstLoaded)
            return;
        bool ready = first != BootloaderSceneName || services.IsReachabilityKnown() ||
                     runtime.Time() > FirstTestSeconds;
        if (ready) {
            runtime.Scenes().LoadScene(first);
            firstLoaded = true;
        }
    };
    // In the frame whose input hooks (after the HTTP poll) brought the test's answer.
    uint64_t firstSceneHook = runtime.AddFrameHook(FramePhase::Input, loadFirstWhenReady);
    uint64_t firstSceneDue = runtime.AddDueTimeSource(
        "first scene", [&] { return firstLoaded ? Runtime::Never : FirstTestSeconds + 0.001; });

    using Clock = FramePacer::Clock;
    FramePacer pacer(runtime, services, kind == DisplayKind::Window ? display.get() : nullptr, script.get(),
                     [] { return QuitSignals::Received() != 0; });
    auto last = Clock::now();
    int status = 0;
    // The script runs between frames: once before the first, then right after each frame, so that
    // it sees what the frame did before the loop waits for the next one. False: the run ends.
    auto runScript = [&] {
        if (!script)
            return true;
        script->BeforeFrame();
        if (script->GetState() == ScriptRunner::State::Failed) {
            std::fprintf(stderr, "zorva: script failed at %s\n", script->FailureMessage().c_str());
            status = 2;
            return false;
        }
        return !(script->GetState() == ScriptRunner::State::Finished && kind == DisplayKind::Headless);
    };
    bool running = runScript();
    while (running && !runtime.IsQuitRequested()) {
        if (int signal = QuitSignals::Received()) {
            Log::Info(std::string("Stopping: ") + QuitSignals::Name(signal) + " received");
            status = 128 + signal;
            break;
        }
        if (display)
            display->PumpEvents(runtime);
        bool fastForward = script && script->WantsFastForward();
        auto now = Clock::now();
        double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        // A wait in which nothing was due passes whole; the frame's own delta is the rest.
        double idle = pacer.TakeIdleSeconds();
        runtime.PassIdleTime(idle);
        runtime.Step(fastForward ? FramePacer::FrameSeconds : std::max(0.0, elapsed - idle));
        bool presented = kind == DisplayKind::Window && display->Present();
        running = runScript();
        if (running && !(script && script->WantsFastForward()))
            pacer.WaitForNextFrame(now, presented && display->IsVsynced());
    }
    runtime.RemoveFrameHook(firstSceneHook);
    runtime.RemoveDueTimeSource(firstSceneDue);
    // Scenes go while the services they use are still there.
    runtime.Scenes().UnloadAll();
    return status;
}

} // namespace Zorva
