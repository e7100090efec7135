/*
 * Handles a card app's report about its own registration, which either withdraws the registration
 * or stores device details. Both paths share the same gates: well-formed details, a known caller,
 * and an Id equal to the caller's registration. The token then decides: the unregister word
 * withdraws, the registration's own app token stores, and anything else is turned down without a
 * write. A refused store call gives an empty 500.
 */
#include "service/UpdateZorvaDetailsOperation.h"

#include "service/AccountStore.h"
#include "service/CardAppCaller.h"
#include "service/RequestLog.h"
#include "service/SecretToken.h"
#include "service/ServiceClock.h"

#include <nlohmann/json.hpp>

namespace Zorva::Service {

namespace {

// The longest text kept of a reported detail (the settings are a small JSON object).
constexpr std::size_t MaxDetailLength = 4096;

// A member of the details: absent or null gives none; false when it is not a string or too long.
bool ReadDetail(const nlohmann::json& details, const char* name, std::optional<std::string>& out) {
    out.reset();
    auto it = details.find(name);
    if (it == details.end() || it->is_null()) {
        return true;
    }
    // The limit is in bytes and applies to each member by itself, the token included.
    if (!it->is_string() || it->get_ref<const std::string&>().size() > MaxDetailLength) {
        return false;
    }
    out = it->get<std::string>();
    return true;
}

} // namespace

UpdateZorvaDetailsOperation::UpdateZorvaDetailsOperation(AccountStore& accounts, const ServiceClock& clock,
                                                         RequestLog& log)
    : _accounts(accounts), _clock(clock), _log(log) {}

OperationResult UpdateZorvaDetailsOperation::operator()(const OperationRequest& request) const {
    const nlohmann::json body = nlohmann::json::parse(request.Body, nullptr, false);
    std::optional<CardAppCaller> caller;
    const CardAppCaller::Found found = CardAppCaller::Find(body, request, _accounts, caller);
    const nlohmann::json* details = nullptr;
    // `details` stays null after a BadRequest, so the check below answers 400 for it; Refusal sees
    // just the other outcomes without a caller.
    if (found != CardAppCaller::Found::BadRequest) {
        auto it = body.find("AppDetails");
        details = it != body.end() && it->is_object() ? &*it : nullptr;
    }
    RegistrationRecord reported;
    std::optional<std::string> token;
    if (!details || !ReadDetail(*details, "Token", token) ||
        !ReadDetail(*details, "DeviceUUID", reported.DeviceUuid) ||
        !ReadDetail(*details, "AppSettings", reported.AppSettings) ||
        !ReadDetail(*details, "DeviceNickname", reported.DeviceNickname) ||
        !ReadDetail(*details, "AppVersion", reported.AppVersion)) {
        return OperationResult::Empty(400);
    }
    if (!caller) {
        return CardAppCaller::Refusal(found);
    }
    // The details name the same registration as the request.
    auto id = details->find("Id");
    // Compared as long long: 4294967297 stays different from registration 1, which a cast to int
    // would make equal.
    if (id == details->end() || !id->is_number_integer() || id->get<long long>() != caller->Registration.Id) {
        return CardAppCaller::Answer("The details name another registration");
    }
    const int registrationId = caller->Registration.Id;
    // Tested before the hash comparison, because this word stands in the token's place and is not
    // compared with the stored hash. A missing token is an empty optional, which equals no string,
    // so it falls through to the refusal below.
    if (token == UnregisterToken) {
        if (!_accounts.WithdrawRegistration(registrationId, _clock.Seconds())) {
            return OperationResult::Empty(500);
        }
        // Written after the store has accepted the withdrawal, so a failed one leaves no such
        // entry.
        _log.Write("Registration " + std::to_string(registrationId) + " of account " +
                   std::to_string(caller->Account.Id) + " withdrawn");
        return CardAppCaller::Answer("Registration withdrawn");
    }
    // The registration holds a hash of the app token, so the token sent is hashed before the two
    // are compared.
    if (!token || !SecretToken::HashesEqual(caller->Registration.AppTokenHash, SecretToken::Hash(*token))) {
        return CardAppCaller::Answer("The app token is not valid for this registration");
    }
    // Members that were absent or null go to the store as none, not as empty text.
    if (!_accounts.SetRegistrationDetails(registrationId, reported)) {
        return OperationResult::Empty(500);
    }
    return CardAppCaller::Answer("Details stored");
}

} // namespace Zorva::Service
