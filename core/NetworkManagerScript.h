#pragma once

#include "core/NetworkStatusEnum.h"
#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Singleton.h"

namespace Zorva {

class IReachability;

// Turns the reachability checker's reports into the app's one network signal, the application
// manager's OnNetworkStatusChangeEvent, and answers whether the internet is available now.
class NetworkManagerScript : public Component, public Singleton<NetworkManagerScript> {
public:
    // Availability and kind last forwarded from a completed test.
    static bool IsConnected;
    static int _networkReachability;

    // Reads the checker's current state, raises the network event with it (every call, changed
    // or not) and returns the availability.
    bool GetCurrentStatus();
    void EnableNetworkChecking();
    void DisableNetworkChecking();
    void CheckOnline();

protected:
    void Awake() override;
    void Start() override;

private:
    void OnOnlineCheckComplete(bool available, int reachability);
    IReachability& Checker() const;
    Subscription _online, _reachability, _complete;
};

} // namespace Zorva
