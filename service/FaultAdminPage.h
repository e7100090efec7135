#pragma once

#include "service/FaultSwitchboard.h"
#include "service/OperationTable.h"

#include <span>
#include <string>
#include <string_view>

namespace Zorva::Service {

// /admin/faults, the fault switchboard's page (loopback peers only, like the outbox).
//   POST   {"Operation", "Fault", "Calls"?: 1, "Seconds"?: 2, "Member"?, "Bytes"?}  arms a fault for the
//          operation's next calls ("Fault": "none" disarms it); answers the armed list
//   GET    the armed list: [{"Operation", "Fault", "Calls", "Seconds"}]
//   DELETE disarms every fault
// A request it cannot take gets 400 with a plain-text reason.
class FaultAdminPage {
public:
    static constexpr int MaxCalls = 1000;
    static constexpr double MaxSeconds = 60;

    // Arms or disarms a fault of one of the operations, or of one of the `others` the service answers
    // beside them; `logLine` says what changed.
    static OperationResult Arm(FaultSwitchboard& faults, const OperationTable& operations,
                               const std::string& body, std::string& logLine,
                               std::span<const std::string_view> others = {});
    static OperationResult List(const FaultSwitchboard& faults);
};

} // namespace Zorva::Service
