#include "app/DesktopServices.h"

#include "platform/base/Log.h"
#include "platform/desktop/audio/MixerAudioOutput.h"
#include "platform/desktop/http/CurlHttpService.h"
#include "platform/desktop/http/CurlReachability.h"
#include "platform/desktop/image/CachedImageLoader.h"
#include "platform/desktop/reports/DesktopUserReportService.h"
#include "platform/desktop/store/SodiumKeyStore.h"
#include "platform/desktop/store/SqliteKeyValueStore.h"
#include "platform/desktop/system/DesktopSystem.h"
#include "platform/desktop/system/JsonLinesAnalytics.h"
#include "platform/engine/Runtime.h"
#include "platform/fakes/RecordingAudioOutput.h"
#include "platform/i18n/LanguageCommand.h"
#include "platform/i18n/Localisation.h"
#include "platform/services/NetworkCommand.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace Zorva {

std::string DesktopServices::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (std::filesystem::path(xdg) / "zorva").string();
    const char* home = std::getenv("HOME");
    return (std::filesystem::path(home ? home : ".") / ".local" / "share" / "zorva").string();
}

std::string DesktopServices::DefaultCacheDir() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return (std::filesystem::path(xdg) / "zorva").string();
    const char* home = std::getenv("HOME");
    return (std::filesystem::path(home ? home : ".") / ".cache" / "zorva").string();
}

DesktopServices::DesktopServices(Runtime& runtime, const Options& options)
    : _runtime(runtime), _lifetime(std::make_shared<LifeToken>()), _assets{options.AssetsDir} {
    auto warn = [](std::string_view line) { Log::Warning(line); };
    std::string dataDir = options.DataDir.empty() ? DefaultDataDir() : options.DataDir;
    _store = std::make_unique<SqliteKeyValueStore>(dataDir, warn);
    _keys = std::make_unique<SodiumKeyStore>(dataDir, warn);

    CurlHttpService::Settings http;
    http.CaBundlePath = options.CaBundle;
    auto milliseconds = [](double seconds) {
        return std::chrono::milliseconds(std::llround(seconds * 1000));
    };
    if (options.HttpConnectSeconds > 0)
        http.ConnectTimeout = milliseconds(options.HttpConnectSeconds);
    if (options.HttpStallSeconds > 0)
        http.StallTimeout = std::chrono::seconds(options.HttpStallSeconds);
    if (options.HttpTotalSeconds > 0)
        http.TotalTimeout = milliseconds(options.HttpTotalSeconds);
    _http = std::make_unique<CurlHttpService>(http);

    CurlReachability::Settings reach;
    reach.TargetUrl = options.ReachabilityUrl;
    reach.CaBundlePath = options.CaBundle;
    _reachability = std::make_unique<CurlReachability>(reach);
    _reachability->OnOnlineCheckComplete.Subscribe(
        [this](bool, ReachabilityKind) { _reachabilityKnown = true; });

    // Polled before the image loader, which reads finished downloads in the same phase.
    _pollHook = runtime.AddFrameHook(FramePhase::Input, [this] {
        _http->Poll();
        _reachability->Poll();
    });
    CachedImageLoader::Settings images;
    images.CacheDirectory = options.CacheDir.empty() ? DefaultCacheDir() : options.CacheDir;
    _images = std::make_unique<CachedImageLoader>(runtime, *_http, images);
    _reports = std::make_unique<DesktopUserReportService>(
        runtime.Services(),
        DesktopUserReportService::Settings{options.UserReportUrl, options.UserReportProject});
    if (options.RecordAudio) {
        auto recording = std::make_unique<RecordingAudioOutput>();
        recording->LogPlays = true;
        _audio = std::move(recording);
    } else {
        _audio = std::make_unique<MixerAudioOutput>();
    }

    _system = std::make_unique<DesktopSystem>(options.OpenLinksExternally);
    _analytics =
        std::make_unique<JsonLinesAnalytics>((std::filesystem::path(dataDir) / "analytics.jsonl").string());
    _localisation = std::make_unique<Localisation>();
    if (!options.AssetsDir.empty())
        _localisation->LoadFolder((std::filesystem::path(options.AssetsDir) / "localisation").string());
    Localisation::SetCurrent(_localisation.get());

    // Handed out for as long as this object lives.
    ServiceRegistry& services = runtime.Services();
    services.Register<IKeyValueStore>(*_store, _lifetime);
    services.Register<IKeyStore>(*_keys, _lifetime);
    services.Register<IHttpService>(*_http, _lifetime);
    services.Register<IReachability>(*_reachability, _lifetime);
    services.Register<ISystem>(*_system, _lifetime);
    services.Register<IAnalytics>(*_analytics, _lifetime);
    services.Register<IImageLoader>(*_images, _lifetime);
    services.Register<IUserReportService>(*_reports, _lifetime);
    services.Register<IAudioOutput>(*_audio, _lifetime);
    services.Register<AssetsFolder>(_assets, _lifetime);
    RegisterNetworkCommand(runtime.Commands(), *_reachability, _lifetime);
    RegisterLanguageCommand(runtime.Commands(), *_localisation, _lifetime);
}

DesktopServices::~DesktopServices() {
    _lifetime->Alive = false;
    _images.reset();
    _reports.reset();
    _runtime.RemoveFrameHook(_pollHook);
    Localisation::SetCurrent(nullptr);
}

} // namespace Zorva
