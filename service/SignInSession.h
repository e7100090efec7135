#pragma once

#include "service/AccountRecords.h"

#include <optional>
#include <string>

namespace Zorva::Service {

class AccountStore;

// A sign-in in progress, as the send and verify steps present it: the token of the validation options
// and the account's e-mail.
struct SignInSession {
    AccountRecord Account;
    // Hash of the token: the key of the sign-in's pending code.
    std::string TokenHash;

    // The live sign-in of the institution that `token` opens, when `email` is its account's (blanks
    // around it and letter case ignored).
    static std::optional<SignInSession> Find(const AccountStore& accounts, int institutionId,
                                             const std::string& token, const std::string& email,
                                             long long now);
};

} // namespace Zorva::Service
