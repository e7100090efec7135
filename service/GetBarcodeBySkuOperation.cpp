/*
 * Looks up the codes to show for a list of product codes. A malformed body gets 400, while a
 * failed e-mail or token check is reported inside a normal answer by its code and message. The
 * store is asked only after that check has passed.
 */
#include "service/GetBarcodeBySkuOperation.h"

#include "service/CallerAccount.h"
#include "service/RequestBody.h"
#include "service/TicketAnswers.h"
#include "service/TicketStore.h"

namespace Zorva::Service {

namespace {

// At most this many product codes in one call.
constexpr std::size_t MaxSkus = 100;

} // namespace

GetBarcodeBySkuOperation::GetBarcodeBySkuOperation(const AccountStore& accounts, const TicketStore& tickets)
    : _accounts(accounts), _tickets(tickets) {}

OperationResult GetBarcodeBySkuOperation::operator()(const OperationRequest& request) const {
    const std::optional<RequestBody> body = RequestBody::Parse(request.Body);
    std::string email, accountToken;
    std::vector<std::string> skus;
    // Exactly 100 codes still pass; 101 are refused as a whole, not cut.
    if (!body || !body->Text("Email", email) || !body->Text("AccountToken", accountToken) ||
        !body->Texts("SKUs", skus) || skus.size() > MaxSkus) {
        return OperationResult::Empty(400);
    }
    const WireContext context{};
    const CallerAccount caller =
        CallerAccount::ByEmailAndToken(_accounts, request.Caller->Id, email, accountToken);
    if (!caller) {
        return OperationResult::Json(TicketAnswers::Barcodes(caller.Code, caller.Message, {}, context));
    }
    const auto found = _tickets.ProductBarcodes(request.Caller->Id, skus);
    // The message compares found with asked: 2 records for 3 codes read "2 of 3 found". Finding
    // none is still a success, "0 of 3 found".
    return OperationResult::Json(TicketAnswers::Barcodes(
        ResponseCode::Success, std::to_string(found.size()) + " of " + std::to_string(skus.size()) + " found",
        found, context));
}

} // namespace Zorva::Service
