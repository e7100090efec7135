#pragma once

namespace Zorva {

// The kind of connection in the app's network signal; equal to the reachability checker's values.
enum class NetworkStatusEnum { Offline = 0, OnlineViaCarrier = 1, OnlineViaLocal = 2 };

const char* NetworkStatusName(NetworkStatusEnum status);

} // namespace Zorva
