#pragma once

#include "service/AccountRecords.h"
#include "service/ResponseCode.h"

#include <optional>
#include <string>

namespace Zorva::Service {

class AccountStore;

// The account an account operation acts on, and whether it is the caller's: the "Email" of the request
// names it (blanks around it and letter case do not matter), and the other proof the request carries
// must be of that same account.
class CallerAccount {
public:
    // The account, or why not: AccountDoesNotExist for an e-mail address of no account of the
    // institution, AccountFailure when the proof is of another account.
    std::optional<AccountRecord> Account;
    ResponseCode Code = ResponseCode::Success;
    std::string Message;

    explicit operator bool() const { return Account.has_value(); }

    // "Email" alone.
    static CallerAccount ByEmail(const AccountStore& accounts, int institutionId, const std::string& email);
    // "Email" and "AccountId": the id must be the e-mail's account's.
    static CallerAccount ByEmailAndId(const AccountStore& accounts, int institutionId,
                                      const std::string& email, std::optional<int> accountId);
    // "Email" and "AccountToken": the token must be that of a live registration of the e-mail's account.
    static CallerAccount ByEmailAndToken(const AccountStore& accounts, int institutionId,
                                         const std::string& email, const std::string& accountToken);
};

} // namespace Zorva::Service
