/*
 * Resolves a presented token and e-mail to a sign-in in progress: the token's hash finds the
 * account id, the id finds the account, and the e-mail must then match its user name.
 */
#include "service/SignInSession.h"

#include "service/AccountStore.h"
#include "service/RequestFields.h"
#include "service/SecretToken.h"

namespace Zorva::Service {

std::optional<SignInSession> SignInSession::Find(const AccountStore& accounts, int institutionId,
                                                 const std::string& token, const std::string& email,
                                                 long long now) {
    // Every refusal returns the same empty result, so the caller cannot tell a wrong token from a
    // wrong e-mail.
    if (token.empty()) {
        return std::nullopt;
    }
    SignInSession session;
    session.TokenHash = SecretToken::Hash(token);
    const std::optional<int> accountId = accounts.FindSignIn(institutionId, session.TokenHash, now);
    if (!accountId) {
        return std::nullopt;
    }
    std::optional<AccountRecord> account = accounts.FindAccount(institutionId, *accountId);
    if (!account || !RequestFields::EqualsIgnoringCase(RequestFields::Trim(email), account->Username)) {
        return std::nullopt;
    }
    session.Account = std::move(*account);
    return session;
}

} // namespace Zorva::Service
