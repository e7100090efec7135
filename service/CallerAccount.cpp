/*
 * Finds the account a request speaks for within the calling institution. ByEmail does the lookup;
 * ByEmailAndId and ByEmailAndToken build on it and demand that the given id, or the holder of the
 * token, is that same account. A refusal comes back as a value with a code and message and no
 * Account, so callers test the result before they use Account.
 */
#include "service/CallerAccount.h"

#include "service/AccountStore.h"
#include "service/RequestFields.h"
#include "service/SecretToken.h"
#include "service/SignInRules.h"

namespace Zorva::Service {

namespace {

CallerAccount Refused(ResponseCode code, const char* message) {
    CallerAccount refused;
    refused.Code = code;
    refused.Message = message;
    return refused;
}

CallerAccount NotTheCallers() {
    return Refused(ResponseCode::AccountFailure, "The account is not the caller's");
}

} // namespace

CallerAccount CallerAccount::ByEmail(const AccountStore& accounts, int institutionId,
                                     const std::string& email) {
    const std::string trimmed = RequestFields::Trim(email);
    CallerAccount found;
    // Blank and overlong addresses skip the database and end in the same refusal as an unknown
    // one.
    if (!trimmed.empty() && trimmed.size() <= SignInRules::MaxEmailLength) {
        found.Account = accounts.FindByUsername(institutionId, trimmed);
    }
    if (!found.Account) {
        return Refused(ResponseCode::AccountDoesNotExist, "No account was found for this e-mail address");
    }
    return found;
}

CallerAccount CallerAccount::ByEmailAndId(const AccountStore& accounts, int institutionId,
                                          const std::string& email, std::optional<int> accountId) {
    CallerAccount found = ByEmail(accounts, institutionId, email);
    // Testing found first keeps the refusal of an unknown address as it is and avoids reading an
    // empty Account.
    if (found && (!accountId || *accountId != found.Account->Id)) {
        return NotTheCallers();
    }
    return found;
}

CallerAccount CallerAccount::ByEmailAndToken(const AccountStore& accounts, int institutionId,
                                             const std::string& email, const std::string& accountToken) {
    CallerAccount found = ByEmail(accounts, institutionId, email);
    if (!found) {
        return found;
    }
    // An empty token has no holder and is not looked up; any other is hashed first, because the
    // store is searched by hash.
    const std::optional<int> holder =
        accountToken.empty() ? std::nullopt
                             : accounts.FindAccountByToken(institutionId, SecretToken::Hash(accountToken));
    // An empty holder differs from every id, so an unknown token and another account's token are
    // refused alike.
    if (holder != found.Account->Id) {
        return NotTheCallers();
    }
    return found;
}

} // namespace Zorva::Service
