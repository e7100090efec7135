#pragma once

#include "service/AccountRecords.h"

#include <string>
#include <string_view>
#include <vector>

namespace Zorva::Service {

// GET /outbox: the latest validation codes the service "sent", for the demo and the tests to read.
// Only a caller on this machine may see it.
class OutboxPage {
public:
    static constexpr int Size = 50;

    // True for the loopback peers 127.0.0.1 and ::1 (also written as ::ffff:127.0.0.1).
    static bool IsLoopbackPeer(std::string_view address);

    // Newest first: [{"Time": "2025-01-31T09:30:00Z", "AppClientId", "AccountEmail", "Kind": "Email" or
    // "Phone", "Destination", "Code"}].
    static std::string Render(const std::vector<OutboxMessage>& messages);
};

} // namespace Zorva::Service
