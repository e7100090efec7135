// The reservation search and the ticket share of the main view controller.
#include "entities/account/AccountEntity.h"
#include "entities/tickets/AvailableReservationsResponseEntity.h"
#include "entities/tickets/ShareTicketResponseEntity.h"
#include "entities/tickets/SharedTicketDestinationEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/json/ParameterDictionary.h"
#include "platform/time/DateTime.h"

namespace Zorva {

namespace {

// The search reports progress under the tag, as the screens expect.
constexpr CloudOperation GatherAvailableReservationsCall{.ProgressTag = "IssueAccountTicket",
                                                         .UrlPreference = "GatherAvailableReservations",
                                                         .Offline = OfflineRule::HandNewRecord};
// Offline this rule applies before any parameters are filled, so the check for an empty ticket
// list below is not reached then.
constexpr CloudOperation ShareAccountTicketsCall{.ProgressTag = "ShareAccountTickets",
                                                 .UrlPreference = "ShareAccountTickets",
                                                 .Offline = OfflineRule::HandNewRecord};

} // namespace

// Searches reservations of the given types between two dates. With an account but no user name or
// no types, the answer is an empty response made here and the result is true. Without an account
// the result is whatever CallOperation returns.
bool MainViewManagerScript::GatherAvailableReservations(
    const std::vector<int>& reservationTypeIds, const DateTime& startDate, const DateTime& endDate,
    AnswerHandler<AvailableReservationsResponseEntity> function) {
    // Kept for the answer made here when there is nothing to search.
    AnswerHandler<AvailableReservationsResponseEntity> nothingToSearch = function;
    // Set by the lambda to tell "nothing to search" from the other reasons for no call. This works
    // because BeginOperation runs the lambda before CallOperation returns.
    bool empty = false;
    bool called = CallOperation(GatherAvailableReservationsCall, std::move(function),
                                [&](ParameterDictionary& parameters) {
                                    auto account = StoredAccount();
                                    if (!account)
                                        return false;
                                    // Both cases end in the local answer, so no request goes out
                                    // that names no user or no reservation type.
                                    if (account->Username.IsEmpty() || reservationTypeIds.empty()) {
                                        empty = true;
                                        return false;
                                    }
                                    parameters.Set("Email", account->Username);
                                    parameters.Set("ReservationTypeIds", reservationTypeIds);
                                    parameters.Set("StartDate", startDate);
                                    parameters.Set("EndDate", endDate);
                                    return true;
                                });
    // Covers a call that was made, the offline rule and a missing account; none of these set the
    // flag.
    if (!empty)
        return called;
    // The original handler was moved into CallOperation, so only the copy can be used here.
    if (nothingToSearch)
        nothingToSearch(std::make_shared<AvailableReservationsResponseEntity>());
    return true;
}

// Follows the pattern of GatherAvailableReservations, but an empty request is answered with a
// refusal and not with an empty success.
bool MainViewManagerScript::ShareAccountTickets(const std::vector<int>& sharedTicketIds,
                                                const SharedTicketDestinationEntity& ticketDestination,
                                                AnswerHandler<ShareTicketResponseEntity> function) {
    AnswerHandler<ShareTicketResponseEntity> nothingToShare = function;
    bool empty = false;
    bool called =
        CallOperation(ShareAccountTicketsCall, std::move(function), [&](ParameterDictionary& parameters) {
            auto account = StoredAccount();
            if (!account)
                return false;
            // An account without a user name gets the same refusal as an empty ticket list.
            if (account->Username.IsEmpty() || sharedTicketIds.empty()) {
                empty = true;
                return false;
            }
            parameters.Set("Email", account->Username);
            // The account is identified twice, by user name above and by id here.
            parameters.Set("AccountId", account->Id);
            parameters.Set("SharedDestination", ticketDestination);
            parameters.Set("SharedTicketIds", sharedTicketIds);
            return true;
        });
    if (!empty)
        return called;
    if (nothingToShare) {
        auto refused = std::make_shared<ShareTicketResponseEntity>();
        // The code and the text travel in the response, so the handler sees a refusal in the same
        // form as an answer from the service.
        refused->ResponseCode = 1;
        refused->ResponseMessage = "No tickets to share";
        nothingToShare(refused);
    }
    // True means that the request was dealt with here, even if no handler was given to hear the
    // refusal.
    return true;
}

} // namespace Zorva
