/*
 * Signs a device in again from the two tokens it kept. The e-mail gives the account within the
 * caller's institution, the app token's hash gives the registration, and the two must agree before
 * the profile is sent. Nothing is written to the store here.
 */
#include "service/LoginByZorvaTokenOperation.h"

#include "service/AccountStore.h"
#include "service/CallerAccount.h"
#include "service/RequestFields.h"
#include "service/SecretToken.h"
#include "service/ServiceClock.h"
#include "service/SignInAnswer.h"

namespace Zorva::Service {

LoginByZorvaTokenOperation::LoginByZorvaTokenOperation(AccountStore& accounts, const ServiceClock& clock)
    : _accounts(accounts), _clock(clock) {}

OperationResult LoginByZorvaTokenOperation::operator()(const OperationRequest& request) const {
    using Code = SignInAnswer::Code;
    // Refusals after the body check go out with status 200, and the app tells them apart by the
    // code in the answer.
    auto answer = [](Code code, const char* message) {
        return OperationResult::Json(SignInAnswer::Plain(code, message));
    };
    std::string email, accountToken, appToken;
    if (!RequestFields::Read(request.Body,
                             {{"Email", &email}, {"AccountToken", &accountToken}, {"AppToken", &appToken}})) {
        return OperationResult::Empty(400);
    }
    std::optional<AccountRecord> account =
        CallerAccount::ByEmail(_accounts, request.Caller->Id, email).Account;
    if (!account) {
        return answer(Code::AccountDoesNotExist, "No account was found for this e-mail address");
    }
    std::optional<RegistrationRecord> registration;
    // An empty app token is never looked up; the registration stays unset and the request is
    // refused below.
    if (!appToken.empty()) {
        registration = _accounts.FindRegistration(request.Caller->Id, SecretToken::Hash(appToken));
    }
    // Both tokens must be those of one live registration of this account.
    const bool accepted =
        registration && registration->AccountId == account->Id && !registration->IsWithdrawn &&
        SecretToken::HashesEqual(registration->AccountTokenHash, SecretToken::Hash(accountToken));
    // One answer covers an unknown, withdrawn or foreign registration and a wrong account token,
    // so the reply does not tell which test failed.
    if (!accepted) {
        return answer(Code::InvalidZorvaToken, "The app token is not valid for this account");
    }
    // The registration surely has a value here, as `accepted` requires it. The tokens are passed
    // on as the request gave them.
    SignedInDevice device{*registration, accountToken, appToken};
    return OperationResult::Json(SignInAnswer::SignedIn("Signed in", *account, device, _clock.Today()));
}

} // namespace Zorva::Service
