/*
 * Resolves a request body to an account and one of its app registrations, and builds the answers
 * for when that fails. Find narrows step by step: the shape of the body, the account behind the
 * e-mail, then the registration behind the id. The first step that fails decides the result, so a
 * request with both an unknown e-mail and a bad id gets NoAccount. Refusal turns a failed result
 * into a response.
 */
#include "service/CardAppCaller.h"

#include "service/AccountStore.h"
#include "service/CallerAccount.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace Zorva::Service {

namespace {

// A string member, or "" when absent or null; false when it is something else.
bool ReadText(const nlohmann::json& body, const char* name, std::string& out) {
    out.clear();
    auto it = body.find(name);
    if (it == body.end() || it->is_null()) {
        return true;
    }
    if (!it->is_string()) {
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// A registration id written in decimal digits only.
std::optional<int> ReadId(const std::string& text) {
    int id = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that is not a digit, so "12a" gives 12 with `at` short
    // of the end and is refused. A number too large for int comes back as an error.
    auto [at, error] = std::from_chars(text.data(), end, id);
    if (text.empty() || error != std::errc() || at != end || id <= 0 || text.front() == '+') {
        return std::nullopt;
    }
    return id;
}

} // namespace

CardAppCaller::Found CardAppCaller::Find(const nlohmann::json& body, const OperationRequest& request,
                                         const AccountStore& accounts, std::optional<CardAppCaller>& out) {
    out.reset();
    std::string email, appId;
    if (!body.is_object() || !ReadText(body, "Email", email) || !ReadText(body, "AppId", appId)) {
        return Found::BadRequest;
    }
    std::optional<AccountRecord> account =
        CallerAccount::ByEmail(accounts, request.Caller->Id, email).Account;
    if (!account) {
        return Found::NoAccount;
    }
    // An absent, empty or malformed id gives no value here and ends as NoRegistration, not as
    // BadRequest.
    const std::optional<int> id = ReadId(appId);
    std::optional<RegistrationRecord> registration;
    if (id) {
        registration = accounts.FindRegistrationById(request.Caller->Id, *id);
    }
    if (!registration || registration->AccountId != account->Id || registration->IsWithdrawn) {
        return Found::NoRegistration;
    }
    // Filled only once every check has passed; on any other result `out` stays empty from the
    // reset above.
    out = CardAppCaller{std::move(*account), std::move(*registration)};
    return Found::Caller;
}

OperationResult CardAppCaller::Answer(const std::string& text) {
    return OperationResult::Json(nlohmann::json(text).dump());
}

OperationResult CardAppCaller::Refusal(Found found) {
    switch (found) {
    case Found::NoAccount:
        return Answer("No account was found for this e-mail address");
    case Found::NoRegistration:
        return Answer("This app is not registered on the account");
    case Found::BadRequest:
    case Found::Caller:
        break;
    }
    return OperationResult::Empty(400);
}

} // namespace Zorva::Service
