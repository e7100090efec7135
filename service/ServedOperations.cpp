/*
 * Binds each operation name to the object that answers it, handing that object just the stores,
 * clock, log or catalogue it works with. Most operations are small function objects built on the
 * spot and given to the table. The badge operations instead share one object through lambdas, and
 * the in-app message board is called where it already lives.
 */
#include "service/ServedOperations.h"

#include "service/BadgeOperations.h"
#include "service/CheckIfTicketHasBeenScannedOperation.h"
#include "service/EngagementCatalogue.h"
#include "service/GatherAvailableReservationsOperation.h"
#include "service/GatherMyMembershipInfoOperation.h"
#include "service/GetBarcodeBySkuOperation.h"
#include "service/GetMyAccountTicketsOperation.h"
#include "service/GetTourDataOperation.h"
#include "service/InAppMessageBoard.h"
#include "service/InitialZorvaDataOperation.h"
#include "service/IssueAccountTicketsOperation.h"
#include "service/LoginByZorvaTokenOperation.h"
#include "service/OperationTable.h"
#include "service/PelnorFeed.h"
#include "service/RequestValidationCodeOptionsOperation.h"
#include "service/SendValidationCodeOperation.h"
#include "service/ShareAccountTicketsOperation.h"
#include "service/UpdateMuseumContactOperation.h"
#include "service/UpdateZorvaDetailsOperation.h"
#include "service/VerifyValidationCodeOperation.h"

#include <memory>

namespace Zorva::Service {

// The arguments are passed on by reference, and some handlers keep those references:
// SendValidationCodeOperation holds the account store, clock and log. These must therefore outlive
// the table's last call to a handler. The names are plain strings, so the compiler does not notice
// a misspelt one.
void ServeOperations(OperationTable& operations, ServiceStore& store, AccountStore& accounts,
                     TicketStore& tickets, BadgeStore& badges, const TourCatalogue& tours,
                     ServiceClock& clock, RequestLog& log, InAppMessageBoard& messages) {
    // This handler is given the very table it is registered in, alongside the store.
    operations.SetHandler("InitialZorvaData", InitialZorvaDataOperation(store, operations));
    operations.SetHandler("RequestValidationCodeOptions",
                          RequestValidationCodeOptionsOperation(accounts, clock));
    // The temporary holds nothing but references, so a copy kept by the table still works on the
    // same store, clock and log.
    operations.SetHandler("SendValidationCode", SendValidationCodeOperation(accounts, clock, log));
    operations.SetHandler("VerifyValidationCode", VerifyValidationCodeOperation(accounts, clock));
    operations.SetHandler("LoginByZorvaToken", LoginByZorvaTokenOperation(accounts, clock));
    operations.SetHandler("GetMyAccountTickets", GetMyAccountTicketsOperation(accounts, tickets, clock));
    operations.SetHandler("CheckIfTicketHasBeenScanned",
                          CheckIfTicketHasBeenScannedOperation(accounts, tickets));
    operations.SetHandler("IssueAccountTickets", IssueAccountTicketsOperation(accounts, tickets, clock, log));
    operations.SetHandler("GetBarcodeBySku", GetBarcodeBySkuOperation(accounts, tickets));
    operations.SetHandler("UpdateZorvaDetails", UpdateZorvaDetailsOperation(accounts, clock, log));
    operations.SetHandler("UpdateMuseumContact", UpdateMuseumContactOperation(accounts));
    operations.SetHandler("GatherMyMembershipInfo", GatherMyMembershipInfoOperation(store, accounts));
    operations.SetHandler("GetTourData", GetTourDataOperation(tours));
    // One object answers four operations. Each lambda copies the shared pointer, so the object
    // lives on after this function returns, until the last of those handlers is gone.
    auto badgeOperations = std::make_shared<BadgeOperations>(accounts, badges, tours, clock);
    operations.SetHandler("GetAccountBadges", [badgeOperations](const OperationRequest& r) {
        return badgeOperations->GetAccountBadges(r);
    });
    operations.SetHandler("AddAccountBadge", [badgeOperations](const OperationRequest& r) {
        return badgeOperations->AddAccountBadge(r);
    });
    operations.SetHandler("RemoveAccountBadges", [badgeOperations](const OperationRequest& r) {
        return badgeOperations->RemoveAccountBadges(r);
    });
    // Engagement events go to the badge object too, whereas the list of engagement apps below
    // comes from a separate catalogue.
    operations.SetHandler("AddEngagementEvents", [badgeOperations](const OperationRequest& r) {
        return badgeOperations->AddEngagementEvents(r);
    });
    operations.SetHandler("GetEngagementApps", EngagementCatalogue(accounts));
    // Captured by reference, so requests reach the caller's own board and not a copy; the board
    // has to stay alive as long as this handler.
    operations.SetHandler("GetInAppMessages", [&messages](const OperationRequest& r) { return messages(r); });
    operations.SetHandler("PelnorFeed", PelnorFeed(accounts));
    operations.SetHandler("GatherAvailableReservations",
                          GatherAvailableReservationsOperation(accounts, tickets, clock));
    operations.SetHandler("ShareAccountTickets", ShareAccountTicketsOperation(accounts, tickets, clock, log));
    // Later operations get their handlers here, one line each.
}

} // namespace Zorva::Service
