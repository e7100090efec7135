/*
 * Turns every network status change into a system-wide banner message. Awake subscribes to the
 * application manager, the handler adds whether the visitor is in a home building, and
 * BuildNetworkMessage, which touches no shared state, picks the terms or decides that nothing is
 * raised.
 */
#include "hardware/NetworkMessageScript.h"

#include "core/ApplicationManagerScript.h"
#include "core/NetworkStatusEnum.h"
#include "hardware/GeolocationToolsScript.h"

namespace Zorva {

namespace {

constexpr const char* OfflineTerm = "NetworkManager Offline";
constexpr const char* UseLocalNetworkTerm = "NetworkManager UseLocalNetworkMessage";

} // namespace

std::optional<SystemWideMessageEntity>
NetworkMessageScript::BuildNetworkMessage(bool isConnected, int networkStatus, bool withinHomeBuildings) {
    SystemWideMessageEntity message;
    // The connection is tested first, so networkStatus has no say while offline; offline inside a
    // building gives two terms, the offline one first.
    if (!isConnected) {
        message.IsCloseable = false;
        message.TranslationTerms.push_back(OfflineTerm);
        if (withinHomeBuildings)
            message.TranslationTerms.push_back(UseLocalNetworkTerm);
    } else if (networkStatus == int(NetworkStatusEnum::OnlineViaCarrier)) {
        if (!withinHomeBuildings)
            return std::nullopt;
        message.IsCloseable = true;
        message.TranslationTerms.push_back(UseLocalNetworkTerm);
    }
    return message;
}

void NetworkMessageScript::Awake() {
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->OnNetworkStatusChangeEvent.Subscribe(
            this, [this](bool connected, int status) { NetworkStatusChanged(connected, status); });
}

void NetworkMessageScript::NetworkStatusChanged(bool isConnected, int networkStatus) {
    auto* tools = GeolocationToolsScript::Instance();
    // With no geolocation instance the visitor counts as outside, so the local network is not
    // suggested.
    const bool within = tools && tools->IsLocatedWithinHomeBuildings();
    auto message = BuildNetworkMessage(isConnected, networkStatus, within);
    if (!message)
        return;
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->OnSystemWideMessageEvent.Raise(*message);
}

} // namespace Zorva
