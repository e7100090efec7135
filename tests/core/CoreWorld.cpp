/*
 * Sets up the real store, key, HTTP and reachability services for a runtime and takes them down
 * again. Finished requests and reachability changes are picked up by a hook in the input phase of
 * a frame, so they arrive only while the runtime is being stepped. One lifetime token covers the
 * four registrations.
 */
#include "CoreWorld.h"

#include <chrono>
#include <random>
#include <thread>

namespace Zorva::Testing {

CoreWorld::CoreWorld(const std::string& caBundle, const std::filesystem::path& dataDir) {
    if (dataDir.empty()) {
        std::random_device r;
        DataDir = std::filesystem::temp_directory_path() / ("zorva-core-" + std::to_string(r()));
        // Marks the folder for deletion at the end; one passed in by the caller is left in place.
        _ownsDataDir = true;
    } else {
        DataDir = dataDir;
    }
    Store = std::make_unique<SqliteKeyValueStore>(DataDir);
    Keys = std::make_unique<SodiumKeyStore>(DataDir);
    CurlHttpService::Settings http;
    http.CaBundlePath = caBundle;
    Http = std::make_unique<CurlHttpService>(http);
    Reachability = std::make_unique<CurlReachability>();
    Reachability->Force(ReachabilityKind::ViaLocalNetwork);
    ServiceRegistry& services = runtime.Services();
    services.Register<IKeyValueStore>(*Store, _lifetime);
    services.Register<IKeyStore>(*Keys, _lifetime);
    services.Register<IHttpService>(*Http, _lifetime);
    services.Register<IReachability>(*Reachability, _lifetime);
    runtime.AddFrameHook(FramePhase::Input, [this] {
        Http->Poll();
        Reachability->Poll();
    });
}

CoreWorld::~CoreWorld() {
    // Scenes go first, while their components can still use the services. The token then ends the
    // registrations before the objects behind them are destroyed, and the store is closed before
    // its folder is removed.
    runtime.Scenes().UnloadAll();
    _lifetime->Alive = false;
    Reachability.reset();
    Http.reset();
    Keys.reset();
    Store.reset();
    if (_ownsDataDir)
        std::filesystem::remove_all(DataDir);
}

bool CoreWorld::RunUntil(const std::function<bool()>& condition, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        runtime.Step(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void CoreWorld::Frames(int n) {
    for (int i = 0; i < n; ++i)
        runtime.Step(1.0 / 60);
}

void CoreWorld::SetOnline(bool online) {
    Reachability->Force(online ? ReachabilityKind::ViaLocalNetwork : ReachabilityKind::NotReachable);
}

void CoreWorld::ReopenStore() {
    // Closed first, so that two stores never have the same folder open.
    Store.reset();
    Store = std::make_unique<SqliteKeyValueStore>(DataDir);
    runtime.Services().Register<IKeyValueStore>(*Store, _lifetime);
}

} // namespace Zorva::Testing
