#include "CoreWorld.h"

#include "platform/services/Services.h"

#include <chrono>
#include <random>
#include <thread>

namespace Zorva::Testing {

CoreWorld::CoreWorld(const std::string& caBundle, const std::filesystem::path& dataDir) {
    if (dataDir.empty()) {
        std::random_device r;
        DataDir = std::filesystem::temp_directory_path() / ("zorva-core-" + std::to_string(r()));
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
    auto& s = Services::Current();
    s = Services{};
    s.Store = Store.get();
    s.Keys = Keys.get();
    s.Http = Http.get();
    s.Reachability = Reachability.get();
    runtime.AddFrameHook(FramePhase::Input, [this] {
        Http->Poll();
        Reachability->Poll();
    });
}

CoreWorld::~CoreWorld() {
    runtime.Scenes().UnloadAll();
    Services::Current() = Services{};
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
    Services::Current().Store = nullptr;
    Store.reset();
    Store = std::make_unique<SqliteKeyValueStore>(DataDir);
    Services::Current().Store = Store.get();
}

} // namespace Zorva::Testing
