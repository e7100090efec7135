#include "service/ServedOperations.h"

#include "service/EngagementCatalogue.h"
#include "service/InAppMessageBoard.h"
#include "service/InitialZorvaDataOperation.h"
#include "service/LoginByZorvaTokenOperation.h"
#include "service/OperationTable.h"
#include "service/PelnorFeed.h"
#include "service/RequestValidationCodeOptionsOperation.h"
#include "service/SendValidationCodeOperation.h"
#include "service/VerifyValidationCodeOperation.h"

namespace Zorva::Service {

void ServeOperations(OperationTable& operations, ServiceStore& store, AccountStore& accounts,
                     ServiceClock& clock, RequestLog& log, InAppMessageBoard& messages) {
    operations.SetHandler("InitialZorvaData", InitialZorvaDataOperation(store, operations));
    operations.SetHandler("RequestValidationCodeOptions",
                          RequestValidationCodeOptionsOperation(accounts, clock));
    operations.SetHandler("SendValidationCode", SendValidationCodeOperation(accounts, clock, log));
    operations.SetHandler("VerifyValidationCode", VerifyValidationCodeOperation(accounts, clock));
    operations.SetHandler("LoginByZorvaToken", LoginByZorvaTokenOperation(accounts, clock));
    operations.SetHandler("GetEngagementApps", EngagementCatalogue(accounts));
    operations.SetHandler("GetInAppMessages", [&messages](const OperationRequest& r) { return messages(r); });
    operations.SetHandler("PelnorFeed", PelnorFeed(accounts));
    // Later operations get their handlers here, one line each.
}

} // namespace Zorva::Service
