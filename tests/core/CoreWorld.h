#pragma once

#include "platform/desktop/http/CurlHttpService.h"
#include "platform/desktop/http/CurlReachability.h"
#include "platform/desktop/store/SodiumKeyStore.h"
#include "platform/desktop/store/SqliteKeyValueStore.h"
#include "platform/engine/Runtime.h"
#include "platform/fakes/FakeServices.h"
#include "platform/ui/EventSystem.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Zorva::Testing {

// A runtime with the real desktop services: SQLite and libsodium in a temporary folder, libcurl
// trusting the given CA, and a reachability checker held in a forced state. The other services
// are fakes.
class CoreWorld {
public:
    explicit CoreWorld(const std::string& caBundle = "", const std::filesystem::path& dataDir = {});
    ~CoreWorld();

    // Steps frames (with a short real pause, for the network) until the condition holds.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 10);
    void Frames(int n);
    void SetOnline(bool online);
    // Closes and reopens the store, as a restart of the app would.
    void ReopenStore();

    std::filesystem::path DataDir;
    Runtime runtime;
    EventSystem events{runtime};
    FakeServices& Fakes = FakeServices::Install(runtime);
    std::unique_ptr<SqliteKeyValueStore> Store;
    std::unique_ptr<SodiumKeyStore> Keys;
    std::unique_ptr<CurlHttpService> Http;
    std::unique_ptr<CurlReachability> Reachability;

private:
    bool _ownsDataDir = false;
    // The real services are handed out while this world lives.
    LifeTokenPtr _lifetime = std::make_shared<LifeToken>();
};

} // namespace Zorva::Testing
