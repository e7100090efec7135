#pragma once

#include "service/OperationTable.h"

namespace Zorva::Service {

class ServiceStore;

// The start-up call: {"Email", "Version", "AppClientId"} in, the institution's settings dictionary out.
// The body must name an institution whose initial access code was presented.
class InitialZorvaDataOperation {
public:
    InitialZorvaDataOperation(const ServiceStore& store, const OperationTable& operations);

    OperationResult operator()(const OperationRequest& request) const;

private:
    const ServiceStore& _store;
    const OperationTable& _operations;
};

} // namespace Zorva::Service
