#pragma once

#include "core/SystemWideMessageEntity.h"
#include "platform/engine/Component.h"

#include <optional>

namespace Zorva {

// The message the banner shows on every network status change, by the connection and whether the
// visitor is inside one of the institution's buildings: offline says so (and suggests the local
// network inside); the carrier's network inside suggests the local network (closeable); outside on
// the carrier's network nothing is raised, so an earlier banner stays; otherwise the banner clears.
class NetworkMessageScript : public Component {
public:
    // Nothing when no message is raised.
    static std::optional<SystemWideMessageEntity> BuildNetworkMessage(bool isConnected, int networkStatus,
                                                                      bool withinHomeBuildings);

protected:
    // Listens from creation, so it hears the status the main view controller asks for at its start.
    void Awake() override;

private:
    void NetworkStatusChanged(bool isConnected, int networkStatus);
};

} // namespace Zorva
