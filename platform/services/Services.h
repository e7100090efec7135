#pragma once

#include <string>

namespace Zorva {

class IHttpService;
class IReachability;
class IKeyValueStore;
class IKeyStore;
class ISystem;
class IAnalytics;
class IWallClock;
class IAudioOutput;
class IImageLoader;

// The platform services the features reach, set up by the app (or a test) before the first
// scene loads. A service that is not set up is null.
struct Services {
    IHttpService* Http = nullptr;
    IReachability* Reachability = nullptr;
    IKeyValueStore* Store = nullptr;
    IKeyStore* Keys = nullptr;
    ISystem* System = nullptr;
    IAnalytics* Analytics = nullptr;
    IWallClock* Clock = nullptr;
    IAudioOutput* Audio = nullptr;
    IImageLoader* Images = nullptr;
    // The folder of the app's own files (localisation tables, sounds, pictures).
    std::string AssetsDir;

    static Services& Current();
};

} // namespace Zorva
