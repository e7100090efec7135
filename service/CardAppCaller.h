#pragma once

#include "service/AccountRecords.h"
#include "service/OperationTable.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace Zorva::Service {

class AccountStore;

// Who sends a request that names the card app's registration: "Email" (the account's user name, as
// typed: blanks and case do not matter) and "AppId" (the registration's id as decimal text), which must
// be a registration of that e-mail's account at the calling institution that has not been withdrawn.
struct CardAppCaller {
    AccountRecord Account;
    RegistrationRecord Registration;

    enum class Found { Caller, NoAccount, NoRegistration, BadRequest };

    // Reads the body (a JSON object whose "Email" and "AppId" are strings or absent) and finds the
    // caller; BadRequest when the body is not such an object.
    static Found Find(const nlohmann::json& body, const OperationRequest& request,
                      const AccountStore& accounts, std::optional<CardAppCaller>& out);

    // The answer texts of these operations: a JSON string (the app reads it as one and shows nothing).
    static OperationResult Answer(const std::string& text);
    // The answer of a caller that was not found (BadRequest: 400).
    static OperationResult Refusal(Found found);
};

} // namespace Zorva::Service
