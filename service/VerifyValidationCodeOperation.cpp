/*
 * Finishes a sign-in: it finds the pending session, checks the typed code against the store, then
 * makes two new tokens and registers the app under their hashes. Each step needs the one before
 * it, since the session supplies the hash the code is checked with and the account the
 * registration belongs to. An unreadable body gets an empty 400; later failures get JSON with a
 * code and a message.
 */
#include "service/VerifyValidationCodeOperation.h"

#include "service/AccountStore.h"
#include "service/RequestFields.h"
#include "service/SecretToken.h"
#include "service/ServiceClock.h"
#include "service/SignInAnswer.h"
#include "service/SignInRules.h"
#include "service/SignInSession.h"

namespace Zorva::Service {

VerifyValidationCodeOperation::VerifyValidationCodeOperation(AccountStore& accounts,
                                                             const ServiceClock& clock)
    : _accounts(accounts), _clock(clock) {}

OperationResult VerifyValidationCodeOperation::operator()(const OperationRequest& request) const {
    using Code = SignInAnswer::Code;
    auto answer = [](Code code, const char* message) {
        return OperationResult::Json(SignInAnswer::Plain(code, message));
    };
    std::string email, token, code;
    if (!RequestFields::Read(request.Body,
                             {{"Email", &email}, {"AccountToken", &token}, {"ValidationCode", &code}})) {
        return OperationResult::Empty(400);
    }
    // Read once, so the session, the code and the new registration are all judged at the same
    // moment.
    const long long now = _clock.Seconds();
    // request.Caller must be set before the operation runs.
    const std::optional<SignInSession> session =
        SignInSession::Find(_accounts, request.Caller->Id, token, email, now);
    if (!session) {
        return answer(Code::AccountFailure,
                      "The sign-in is unknown or has expired; ask for the options again");
    }
    code = RequestFields::Trim(code);
    // An empty or overlong entry is turned down before UseCode, so it does not reach the store's
    // check against MaxWrongCodes.
    if (code.empty() || code.size() > SignInRules::MaxCodeLength) {
        return answer(Code::InvalidValidationCode, "The validation code is not right");
    }
    // The session's token hash goes into the code's hash, which ties the code to this sign-in.
    // NoCode and Wrong share one answer, so the app cannot tell them apart.
    switch (_accounts.UseCode(session->TokenHash, SecretToken::HashCode(session->TokenHash, code), now,
                              SignInRules::MaxWrongCodes)) {
    case AccountStore::CodeCheck::NoCode:
    case AccountStore::CodeCheck::Wrong:
        return answer(Code::InvalidValidationCode, "The validation code is not right");
    case AccountStore::CodeCheck::Expired:
        return answer(Code::ValidationCodeExpired, "The validation code is no longer valid; send a new one");
    case AccountStore::CodeCheck::Failed:
        return answer(Code::UnknownFailure, "The validation code could not be checked");
    case AccountStore::CodeCheck::Accepted:
        break;
    }
    SignedInDevice device;
    device.AccountToken = SecretToken::NewToken();
    device.AppToken = SecretToken::NewToken();
    std::optional<int> id;
    // An empty token counts as a failure: nothing is registered, `id` stays none and the answer is
    // the same as when the store refuses.
    if (!device.AccountToken.empty() && !device.AppToken.empty()) {
        device.Registration.AccountTokenHash = SecretToken::Hash(device.AccountToken);
        device.Registration.AppTokenHash = SecretToken::Hash(device.AppToken);
        id = _accounts.AddRegistration(session->Account.Id, device.Registration.AccountTokenHash,
                                       device.Registration.AppTokenHash, now);
    }
    if (!id) {
        return answer(Code::UnknownFailure, "The app could not be registered on the account");
    }
    // The store returned just the id, so the record is completed here for the answer, which also
    // carries the plain tokens.
    device.Registration.Id = *id;
    device.Registration.AccountId = session->Account.Id;
    return OperationResult::Json(
        SignInAnswer::SignedIn("Signed in", session->Account, device, _clock.Today()));
}

} // namespace Zorva::Service
