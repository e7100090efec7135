#pragma once

#include "service/FaultSwitchboard.h"
#include "service/OperationTable.h"

namespace Zorva::Service {

// The body and status of an operation's answer under a fault. `real` is the operation's own answer
// when the fault runs it (ArmedFault::RunsTheOperation); answers that are not a JSON object are left as
// they are by the faults that change members. Stalls, trickles and huge bodies keep the answer: the
// server applies them while sending it.
class FaultyAnswer {
public:
    static OperationResult Make(const ArmedFault& fault, OperationResult real);

    // The text an "invalid-json" answer carries: cut off in the middle, and holding no secret.
    static constexpr const char* CutOffJson = R"({"ResponseCode": 0, "ResponseMessage": "The answer ends he)";
};

} // namespace Zorva::Service
