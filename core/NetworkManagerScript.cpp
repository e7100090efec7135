#include "core/NetworkManagerScript.h"

#include "core/ApplicationManagerScript.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/services/IReachability.h"
#include "platform/services/Services.h"

namespace Zorva {

bool NetworkManagerScript::IsConnected = false;
int NetworkManagerScript::_networkReachability = 0;

void NetworkManagerScript::Awake() {
    if (!ClaimInstance())
        return;
    IsConnected = false; // a new run starts from (false, Offline)
    _networkReachability = 0;
    Owner().DontDestroyOnLoad();
}

void NetworkManagerScript::Start() {
    EnableNetworkChecking();
}

IReachability* NetworkManagerScript::Checker() const {
    return Services::Current().Reachability;
}

bool NetworkManagerScript::GetCurrentStatus() {
    IReachability* checker = Checker();
    bool available = checker && checker->IsAvailable();
    int kind = checker ? int(checker->Kind()) : 0;
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->OnNetworkStatusChangeEvent.Raise(available, kind);
    return available;
}

void NetworkManagerScript::EnableNetworkChecking() {
    IReachability* checker = Checker();
    if (!checker || _complete)
        return;
    // The first two are heard but do nothing: only completed tests and direct queries count.
    _online = checker->OnOnlineStatusChanged.Subscribe(this, [](bool) {});
    _reachability = checker->OnReachabilityChanged.Subscribe(this, [](ReachabilityKind) {});
    _complete = checker->OnOnlineCheckComplete.Subscribe(
        this, [this](bool available, ReachabilityKind kind) { OnOnlineCheckComplete(available, int(kind)); });
}

void NetworkManagerScript::DisableNetworkChecking() {
    if (IReachability* checker = Checker(); checker && _complete) {
        checker->OnOnlineStatusChanged.Unsubscribe(_online);
        checker->OnReachabilityChanged.Unsubscribe(_reachability);
        checker->OnOnlineCheckComplete.Unsubscribe(_complete);
    }
    _online = _reachability = _complete = {};
}

void NetworkManagerScript::CheckOnline() {
    if (IReachability* checker = Checker())
        checker->Refresh();
}

void NetworkManagerScript::OnOnlineCheckComplete(bool available, int reachability) {
    if (available == IsConnected && reachability == _networkReachability)
        return;
    Log::Info(std::string("IsConnected: ") + (available ? "True" : "False") +
              " NetworkReachability: " + NetworkStatusName(NetworkStatusEnum(reachability)));
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->OnNetworkStatusChangeEvent.Raise(available, reachability);
    IsConnected = available;
    _networkReachability = reachability;
}

} // namespace Zorva
