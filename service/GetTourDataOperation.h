#pragma once

#include "service/OperationTable.h"

namespace Zorva::Service {

class TourCatalogue;

// The e-content read of one tour: GET ".../GetTourData/?appId=N" (no code) answers the mini-app's
// tour, its picture addresses on this service; 404 for a mini-app without a tour, 400 without a
// whole-number appId.
class GetTourDataOperation {
public:
    explicit GetTourDataOperation(const TourCatalogue& tours);

    OperationResult operator()(const OperationRequest& request) const;

private:
    const TourCatalogue& _tours;
};

} // namespace Zorva::Service
