/*
 * Creates the desktop versions of the platform's services, connects them to one another and
 * registers them with the runtime, together with the automation commands that drive them. A hook
 * in the input phase polls the services each frame, while HasPendingWork and WaitForWork let the
 * caller find out about unfinished work and sleep until some arrives. One HTTP service is shared
 * by the reachability test and the image loader, so it is made before them. A single life token
 * covers the registrations, and the destructor ends it before it takes anything apart.
 */
#include "app/DesktopServices.h"

#include "platform/base/Log.h"
#include "platform/desktop/audio/MixerAudioOutput.h"
#include "platform/desktop/barcode/ZxingBarcodeEncoder.h"
#include "platform/desktop/bluetooth/BluezBeaconRadio.h"
#include "platform/desktop/camera/QrCamera.h"
#include "platform/desktop/contacts/VcardAddressBook.h"
#include "platform/desktop/http/CurlHttpService.h"
#include "platform/desktop/http/CurlReachability.h"
#include "platform/desktop/image/CachedImageLoader.h"
#include "platform/desktop/location/GeoClueLocation.h"
#include "platform/desktop/permissions/DesktopPermissions.h"
#include "platform/desktop/reports/DesktopUserReportService.h"
#include "platform/desktop/store/SodiumKeyStore.h"
#include "platform/desktop/store/SqliteKeyValueStore.h"
#include "platform/desktop/system/DesktopSystem.h"
#include "platform/desktop/system/JsonLinesAnalytics.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ScriptCommands.h"
#include "platform/fakes/RecordingAudioOutput.h"
#include "platform/fakes/SimulatedBeaconRadio.h"
#include "platform/fakes/SimulatedLocation.h"
#include "platform/fakes/SimulatorCommands.h"
#include "platform/i18n/LanguageCommand.h"
#include "platform/i18n/Localisation.h"
#include "platform/services/BeaconRanger.h"
#include "platform/services/CombinedLocation.h"
#include "platform/services/NetworkCommand.h"
#include "platform/services/PermissionCommand.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace Zorva {

// An XDG variable that is set but empty counts as unset. Without it the folder is
// .local/share/zorva under HOME, or under the working directory when HOME is missing too.
// DefaultCacheDir follows the same steps with .cache.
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

// The order matters: a service is made after those it takes by reference, and registration comes
// last, when all of them exist.
DesktopServices::DesktopServices(Runtime& runtime, const Options& options)
    : _runtime(runtime), _lifetime(std::make_shared<LifeToken>()), _assets{options.AssetsDir} {
    auto warn = [](std::string_view line) { Log::Warning(line); };
    std::string dataDir = options.DataDir.empty() ? DefaultDataDir() : options.DataDir;
    _store = std::make_unique<SqliteKeyValueStore>(dataDir, warn);
    _keys = std::make_unique<SodiumKeyStore>(dataDir, warn);

    CurlHttpService::Settings http;
    http.CaBundlePath = options.CaBundle;
    // Rounds to the nearest millisecond, so 2.5 seconds becomes 2500.
    auto milliseconds = [](double seconds) {
        return std::chrono::milliseconds(std::llround(seconds * 1000));
    };
    // Here and below, 0 means not given and keeps the default that Settings already holds.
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
    // One pool of connections: the app's first request reuses the connection of the first test.
    _reachability = std::make_unique<CurlReachability>(reach, *_http);
    _reachability->OnOnlineCheckComplete.Subscribe(
        [this](bool, ReachabilityKind) { _reachabilityKnown = true; });
    // The next test is due in the checker's own (steady) time; a running one ends as a transfer.
    runtime.AddDueTimeSource(
        "reachability test",
        [this] {
            // Turns a steady-clock moment into runtime time by adding what is left to the present:
            // at runtime 12.0 with 2.5 seconds to go, the answer is 14.5. An overdue test gives a
            // time already past. With no test planned there is nothing to wake for.
            auto at = _reachability->NextWorkAt();
            if (!at)
                return Runtime::Never;
            return _runtime.Time() +
                   std::chrono::duration<double>(*at - std::chrono::steady_clock::now()).count();
        },
        _lifetime);

    // Devices: each simulator comes first, so it answers once the automation drives it.
    _permissions = std::make_unique<DesktopPermissions>(dataDir);
    _beaconSimulator = std::make_unique<SimulatedBeaconRadio>();
    _bluetooth = std::make_unique<BluezBeaconRadio>();
    _beacons = std::make_unique<BeaconRanger>();
    _beacons->AddRadio(*_beaconSimulator);
    _beacons->AddRadio(*_bluetooth);
    _positionSimulator = std::make_unique<SimulatedLocation>();
    _geoclue = std::make_unique<GeoClueLocation>();
    _location = std::make_unique<CombinedLocation>();
    _location->AddSource(*_positionSimulator);
    _location->AddSource(*_geoclue);
    // Holds a reference to the permissions, so those must be made first and outlive the camera.
    _camera = std::make_unique<QrCamera>(*_permissions, QrCamera::Settings{});
    _contacts = std::make_unique<VcardAddressBook>(options.ContactsDir.empty()
                                                       ? VcardAddressBook::DefaultFolder()
                                                       : std::filesystem::path(options.ContactsDir));

    // Polled before the image loader, which reads finished downloads in the same phase.
    _pollHook = runtime.AddFrameHook(FramePhase::Input, [this] {
        _http->Poll();
        _reachability->Poll();
        _permissions->Poll();
        _beacons->Poll(_runtime.Time());
        _location->Poll();
        _camera->Poll();
        _contacts->Poll();
    });
    CachedImageLoader::Settings images;
    images.CacheDirectory = options.CacheDir.empty() ? DefaultCacheDir() : options.CacheDir;
    // WaitForWork sleeps inside the HTTP service, and a finished decode is not a transfer, so it
    // has to wake that wait itself. The raw pointer is good only while the HTTP service lives,
    // which is why the destructor drops the image loader first.
    images.OnDecoded = [http = _http.get()] { http->Wake(); };
    _images = std::make_unique<CachedImageLoader>(runtime, *_http, images);
    _barcodes = std::make_unique<ZxingBarcodeEncoder>(runtime);
    // Receives the registry rather than single services. This object's own services are entered
    // further down, so they can be found there only after that.
    _reports = std::make_unique<DesktopUserReportService>(
        runtime.Services(),
        DesktopUserReportService::Settings{options.UserReportUrl, options.UserReportProject});
    if (options.RecordAudio) {
        auto recording = std::make_unique<RecordingAudioOutput>();
        // Set while the pointer still has its concrete type; after the move it is held as a
        // general audio output.
        recording->LogPlays = true;
        _audio = std::move(recording);
    } else {
        _audio = std::make_unique<MixerAudioOutput>();
    }

    _system = std::make_unique<DesktopSystem>(options.OpenLinksExternally);
    _analytics =
        std::make_unique<JsonLinesAnalytics>((std::filesystem::path(dataDir) / "analytics.jsonl").string());
    _localisation = std::make_unique<Localisation>();
    // Without an assets folder no texts are loaded, but the Localisation object still exists and
    // becomes the current one.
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
    services.Register<IBarcodeEncoder>(*_barcodes, _lifetime);
    services.Register<IUserReportService>(*_reports, _lifetime);
    services.Register<IAudioOutput>(*_audio, _lifetime);
    services.Register<AssetsFolder>(_assets, _lifetime);
    services.Register<IPermissions>(*_permissions, _lifetime);
    services.Register<IBeaconRanging>(*_beacons, _lifetime);
    services.Register<ILocationService>(*_location, _lifetime);
    services.Register<IQrCamera>(*_camera, _lifetime);
    services.Register<IAddressBook>(*_contacts, _lifetime);
    RegisterNetworkCommand(runtime.Commands(), *_reachability, _lifetime);
    RegisterLanguageCommand(runtime.Commands(), *_localisation, _lifetime);
    RegisterBeaconCommands(runtime.Commands(), *_beaconSimulator, _lifetime);
    RegisterPositionCommand(runtime.Commands(), *_positionSimulator, _lifetime);
    RegisterPermissionCommand(runtime.Commands(), *_permissions, _lifetime);
    RegisterCameraCommand(runtime.Commands(), *_camera, _lifetime);
    runtime.Commands().Register(
        "http-stats", "http-stats",
        [this](const ScriptLine& l) {
            // Words includes the command's own name, so a size of 1 means no arguments.
            if (l.Words.size() != 1)
                return ScriptResult::Fail("usage");
            // Each new connection is a TCP and TLS handshake; a reused one costs none.
            Log::Info("HTTP stats: " + std::to_string(_http->ConnectionsMade()) + " connections made for " +
                      std::to_string(_http->TransfersEnded()) + " requests");
            return ScriptResult::Ok();
        },
        _lifetime);
}

// An image counts until it is fully ready, since decoding goes on after its download has ended and
// is no longer a transfer.
bool DesktopServices::HasPendingWork() const {
    return _http->HasTransfers() || _images->PendingCount() > 0;
}

void DesktopServices::WaitForWork(std::chrono::milliseconds timeout,
                                  const std::function<bool()>& interrupted) {
    // The one place to sleep: transfers are waited for here, and finished decodes reach it through
    // the Wake call set up in the constructor.
    _http->Wait(timeout, interrupted);
}

DesktopServices::~DesktopServices() {
    // First of all, so that nothing registered under this token is used while the services go
    // away.
    _lifetime->Alive = false;
    // These three hold references to the runtime, its registry or the HTTP service, so they go
    // while all of those still exist.
    _images.reset();
    _barcodes.reset();
    _reports.reset();
    _runtime.RemoveFrameHook(_pollHook);
    // The Localisation object dies with this one, so the global pointer to it must not stay
    // behind.
    Localisation::SetCurrent(nullptr);
}

} // namespace Zorva
