#pragma once

#include "platform/engine/Ref.h"
#include "platform/services/AssetsFolder.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace Zorva {

class Runtime;
class CurlHttpService;
class CurlReachability;
class SqliteKeyValueStore;
class SodiumKeyStore;
class DesktopSystem;
class JsonLinesAnalytics;
class Localisation;
class IAudioOutput;
class CachedImageLoader;
class VcardAddressBook;
class ZxingBarcodeEncoder;
class BeaconRanger;
class BluezBeaconRadio;
class SimulatedBeaconRadio;
class CombinedLocation;
class GeoClueLocation;
class SimulatedLocation;
class DesktopPermissions;
class QrCamera;
class DesktopUserReportService;

// The desktop implementations of the platform services, owned for the run and registered with
// the runtime while this object lives, with the automation commands that drive them ("network",
// "language").
class DesktopServices {
public:
    struct Options {
        std::string DataDir;         // preferences, key file, analytics
        std::string CacheDir;        // downloaded pictures
        std::string ContactsDir;     // the address book's vCard files; empty: the XDG data folder's
        std::string CaBundle;        // empty: the system's certificates
        std::string ReachabilityUrl; // what "the internet is reachable" means; no secrets in it
        std::string AssetsDir;
        bool OpenLinksExternally = true;
        bool RecordAudio = false; // headless: sounds are recorded and logged, not played
        // Service call time-outs in seconds; 0 keeps the HTTP client's default.
        double HttpConnectSeconds = 0;
        int HttpStallSeconds = 0;
        double HttpTotalSeconds = 0;
        // The report service ("https://host:port") and the build's project there; empty: none.
        std::string UserReportUrl;
        std::string UserReportProject;
    };

    DesktopServices(Runtime& runtime, const Options& options);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // True once the first reachability test has completed.
    bool IsReachabilityKnown() const { return _reachabilityKnown; }

    // Whether background work is under way: a transfer, or a picture being read or decoded.
    bool HasPendingWork() const;
    // Sleeps until background work has something for the next frame (a transfer ended, a picture
    // is decoded), interrupted says so (looked at when a signal cuts the wait short) or the time-out
    // passes. With no work under way it is a plain sleep that a signal ends.
    void WaitForWork(std::chrono::milliseconds timeout, const std::function<bool()>& interrupted);

    static std::string DefaultDataDir();
    static std::string DefaultCacheDir();

private:
    Runtime& _runtime;
    LifeTokenPtr _lifetime;
    AssetsFolder _assets;
    std::unique_ptr<SqliteKeyValueStore> _store;
    std::unique_ptr<SodiumKeyStore> _keys;
    std::unique_ptr<CurlHttpService> _http;
    std::unique_ptr<CurlReachability> _reachability;
    std::unique_ptr<DesktopSystem> _system;
    std::unique_ptr<JsonLinesAnalytics> _analytics;
    std::unique_ptr<Localisation> _localisation;
    std::unique_ptr<IAudioOutput> _audio;
    std::unique_ptr<CachedImageLoader> _images;
    std::unique_ptr<ZxingBarcodeEncoder> _barcodes;
    std::unique_ptr<VcardAddressBook> _contacts;
    std::unique_ptr<DesktopPermissions> _permissions;
    std::unique_ptr<SimulatedBeaconRadio> _beaconSimulator;
    std::unique_ptr<BluezBeaconRadio> _bluetooth;
    std::unique_ptr<BeaconRanger> _beacons;
    std::unique_ptr<SimulatedLocation> _positionSimulator;
    std::unique_ptr<GeoClueLocation> _geoclue;
    std::unique_ptr<CombinedLocation> _location;
    std::unique_ptr<QrCamera> _camera;
    std::unique_ptr<DesktopUserReportService> _reports;
    uint64_t _pollHook = 0;
    bool _reachabilityKnown = false;
};

} // namespace Zorva
