/*
 * Forwards the reachability checker's completed tests to the application manager's network event,
 * but only when the result differs from the last one forwarded. Start subscribes, and
 * OnOnlineCheckComplete compares each result with the static pair IsConnected and
 * _networkReachability, raises the event and then stores the new pair. GetCurrentStatus takes a
 * separate path: it raises the event from the checker's present state and leaves that pair
 * untouched.
 */
#include "core/NetworkManagerScript.h"

#include "core/ApplicationManagerScript.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/services/IReachability.h"

namespace Zorva {

bool NetworkManagerScript::IsConnected = false;
int NetworkManagerScript::_networkReachability = 0;

void NetworkManagerScript::Awake() {
    if (!ClaimInstance())
        return;
    IsConnected = false; // a new run starts from (false, Offline)
    _networkReachability = 0;
    Owner().KeepAcrossScenes();
}

void NetworkManagerScript::Start() {
    EnableNetworkChecking();
}

IReachability& NetworkManagerScript::Checker() const {
    return GetRuntime().Services().Get<IReachability>();
}

bool NetworkManagerScript::GetCurrentStatus() {
    IReachability& checker = Checker();
    bool available = checker.IsAvailable();
    int kind = int(checker.Kind());
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->OnNetworkStatusChangeEvent.Raise(available, kind);
    return available;
}

void NetworkManagerScript::EnableNetworkChecking() {
    // _complete stands for all three subscriptions, so a repeated call does not subscribe twice;
    // DisableNetworkChecking resets it, which allows subscribing again.
    if (_complete)
        return;
    IReachability& checker = Checker();
    // The first two are heard but do nothing: only completed tests and direct queries count.
    _online = checker.OnOnlineStatusChanged.Subscribe(this, [](bool) {});
    _reachability = checker.OnReachabilityChanged.Subscribe(this, [](ReachabilityKind) {});
    _complete = checker.OnOnlineCheckComplete.Subscribe(
        this, [this](bool available, ReachabilityKind kind) { OnOnlineCheckComplete(available, int(kind)); });
}

void NetworkManagerScript::DisableNetworkChecking() {
    if (_complete) {
        IReachability& checker = Checker();
        checker.OnOnlineStatusChanged.Unsubscribe(_online);
        checker.OnReachabilityChanged.Unsubscribe(_reachability);
        checker.OnOnlineCheckComplete.Unsubscribe(_complete);
    }
    _online = _reachability = _complete = {};
}

void NetworkManagerScript::CheckOnline() {
    Checker().Refresh();
}

void NetworkManagerScript::OnOnlineCheckComplete(bool available, int reachability) {
    // Both values must match for a result to be dropped, so a switch from carrier to local while
    // still online is forwarded. After Awake, a first result of (false, 0) equals the starting
    // pair and raises nothing.
    if (available == IsConnected && reachability == _networkReachability)
        return;
    Log::Info(std::string("IsConnected: ") + (available ? "True" : "False") +
              " NetworkReachability: " + NetworkStatusName(NetworkStatusEnum(reachability)));
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->OnNetworkStatusChangeEvent.Raise(available, reachability);
    // Stored after the raise, so a handler that reads IsConnected while the event runs still sees
    // the previous value.
    IsConnected = available;
    _networkReachability = reachability;
}

} // namespace Zorva
