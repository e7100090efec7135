// The ticket operations of the main view controller.
#include "entities/account/AccountEntity.h"
#include "entities/tickets/AccountIssueTicketRequestEntity.h"
#include "entities/tickets/AccountIssueTicketResponseEntity.h"
#include "entities/tickets/AccountTicketsResponseEntity.h"
#include "entities/tickets/BarcodeBySkuServiceEntity.h"
#include "entities/tickets/HasTicketBeenScannedEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/base/Log.h"
#include "platform/json/ParameterDictionary.h"

namespace Zorva {

namespace {

// Of the four operations, only this one names a StoredKey, which goes with its ServeStored rule.
constexpr CloudOperation UpdateAccountTicketsCall{.ProgressTag = "UpdateAccountTickets",
                                                  .UrlPreference = "GetMyAccountTickets",
                                                  .Offline = OfflineRule::ServeStored,
                                                  .StoredKey = "AccountTickets"};
constexpr CloudOperation CheckIfTicketHasBeenScannedCall{.ProgressTag = "CheckIfTicketHasBeenScanned",
                                                         .UrlPreference = "CheckIfTicketHasBeenScanned",
                                                         .Offline = OfflineRule::HandNewRecord};
constexpr CloudOperation IssueTicketCall{.ProgressTag = "IssueAccountTickets",
                                         .UrlPreference = "IssueAccountTickets",
                                         .Offline = OfflineRule::HandNewRecord};
// Asked whatever the network says.
constexpr CloudOperation GetBarcodesBySkusCall{.ProgressTag = "GetBarcodeBySku",
                                               .UrlPreference = "GetBarcodeBySku"};

// An account the service can name: an id and a user name.
bool IsIdentified(const std::shared_ptr<AccountEntity>& account) {
    // The null test comes first because the other two read through the pointer. An account with a
    // user name but Id 0 fails, and so does one with Id 7 and no name.
    return account && account->Id > 0 && !account->Username.IsEmpty();
}

} // namespace

// CallOperation gets the fixed description, the caller's handler and a filler for the parameters.
// The filler reads the account when it runs, and returns false before setting anything if the
// account is not identified.
bool MainViewManagerScript::UpdateAccountTickets(AnswerHandler<AccountTicketsResponseEntity> function) {
    return CallOperation(UpdateAccountTicketsCall, std::move(function),
                         [this](ParameterDictionary& parameters) {
                             auto account = StoredAccount();
                             if (!IsIdentified(account))
                                 return false;
                             parameters.Set("Email", account->Username);
                             parameters.Set("AccountId", account->Id);
                             return true;
                         });
}

bool MainViewManagerScript::CheckIfTicketHasBeenScanned(const std::string& visualId,
                                                        AnswerHandler<HasTicketBeenScannedEntity> function) {
    // The filler holds visualId by reference, so it may run only while the caller's string is
    // alive; a later run would need a copy.
    return CallOperation(CheckIfTicketHasBeenScannedCall, std::move(function),
                         [this, &visualId](ParameterDictionary& parameters) {
                             auto account = StoredAccount();
                             // No id is sent, so none is asked for: an account with Id 0 and a
                             // user name passes here, though IsIdentified would turn it down.
                             if (!account || account->Username.IsEmpty())
                                 return false;
                             parameters.Set("Email", account->Username);
                             parameters.Set("VisualId", visualId);
                             return true;
                         });
}

bool MainViewManagerScript::IssueTicket(const std::vector<AccountIssueTicketRequestEntity>& issueRequests,
                                        AnswerHandler<AccountIssueTicketResponseEntity> function) {
    return CallOperation(IssueTicketCall, std::move(function),
                         [this, &issueRequests](ParameterDictionary& parameters) {
                             auto account = StoredAccount();
                             // An empty request list makes the filler return false, whereas
                             // GetBarcodesBySKUs answers an empty list itself and returns true.
                             if (!IsIdentified(account) || issueRequests.empty())
                                 return false;
                             parameters.Set("Email", account->Username);
                             parameters.Set("AccountId", account->Id);
                             parameters.Set("IssueRequests", issueRequests);
                             return true;
                         });
}

bool MainViewManagerScript::GetBarcodesBySKUs(const std::vector<std::string>& skus,
                                              BarcodesHandler function) {
    // With nothing to look up, the handler runs with an empty result before this method returns,
    // and no account is read. Callers must be ready for their handler to run inside the call.
    if (skus.empty()) {
        if (function)
            function({});
        return true;
    }
    // Turns the service's record into the plain result the caller takes. The caller cannot tell a
    // null answer or a ResponseCode other than 0 from an answer that holds no codes.
    auto answered = [function = std::move(function)](std::shared_ptr<BarcodeBySkuServiceEntity> answer) {
        Log::Info("Barcodes retrieved");
        if (!function)
            return;
        // A refusal counts as a failure: no codes.
        if (answer && answer->ResponseCode == 0)
            function(answer->Barcodes);
        else
            function({});
    };
    // The entity type is written out because it cannot be deduced from a lambda.
    return CallOperation<BarcodeBySkuServiceEntity>(
        GetBarcodesBySkusCall, std::move(answered), [this, &skus](ParameterDictionary& parameters) {
            auto account = StoredAccount();
            // The account token is sent here in place of the id, so a missing token stops the
            // request and a missing id does not.
            if (!account || account->Username.IsEmpty() || account->Token.IsEmpty())
                return false;
            parameters.Set("Email", account->Username);
            parameters.Set("AccountToken", account->Token);
            parameters.Set("SKUs", skus);
            return true;
        });
}

// Passes everything on unchanged, so an empty list gets the same immediate empty result.
bool MainViewManagerScript::GetDiscountBarcodeFromSKU(const std::vector<std::string>& skus,
                                                      BarcodesHandler function) {
    return GetBarcodesBySKUs(skus, std::move(function));
}

} // namespace Zorva
