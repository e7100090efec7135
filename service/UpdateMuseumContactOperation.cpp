/*
 * Applies a card app's changes to one contact of its own account. The body is parsed and checked
 * in full first, then the caller is settled, then the contact is looked up among that account's
 * contacts, and only then is the store written. Malformed input gives an empty 400 and a failed
 * write an empty 500, while a contact of another account gets a worded answer.
 */
#include "service/UpdateMuseumContactOperation.h"

#include "service/AccountStore.h"
#include "service/CardAppCaller.h"
#include "service/SeedObject.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Zorva::Service {

namespace {

// Compared with std::string::size(), so it counts bytes: 200 pass, 201 do not, and a letter
// outside ASCII takes more than one.
constexpr std::size_t MaxTextLength = 200;

// A text member: absent or null gives none; false when it is not a string or too long.
bool ReadText(const nlohmann::json& contact, const char* name, std::optional<std::string>& out) {
    // Cleared first, so none means "not sent". An empty string is a value and is passed on as one.
    out.reset();
    auto it = contact.find(name);
    if (it == contact.end() || it->is_null()) {
        return true;
    }
    if (!it->is_string() || it->get_ref<const std::string&>().size() > MaxTextLength) {
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// The day of a birthday sent as a date-time ("2000-02-29T00:00:00", with or without a fraction or an
// offset): its first ten characters, which must be a real day.
bool ReadBirthday(const nlohmann::json& contact, std::optional<std::string>& out) {
    if (!ReadText(contact, "Birthday", out)) {
        return false;
    }
    if (!out) {
        return true;
    }
    const std::string day = out->substr(0, 10);
    // "2000-02-29" alone passes, and so does the same day followed by 'T' and a time; "2000-02-29
    // 00:00" fails at its eleventh character.
    if (!SeedObject::IsDate(day) || (out->size() > 10 && (*out)[10] != 'T')) {
        return false;
    }
    out = day;
    return true;
}

} // namespace

UpdateMuseumContactOperation::UpdateMuseumContactOperation(AccountStore& accounts) : _accounts(accounts) {}

OperationResult UpdateMuseumContactOperation::operator()(const OperationRequest& request) const {
    // With exceptions off, unreadable JSON becomes a discarded value, which is handed to Find like
    // any other body.
    const nlohmann::json body = nlohmann::json::parse(request.Body, nullptr, false);
    std::optional<CardAppCaller> caller;
    const CardAppCaller::Found found = CardAppCaller::Find(body, request, _accounts, caller);
    const nlohmann::json* contact = nullptr;
    if (found != CardAppCaller::Found::BadRequest) {
        auto it = body.find("MuseumContact");
        contact = it != body.end() && it->is_object() ? &*it : nullptr;
    }
    ContactRecord change;
    auto id = contact ? contact->find("ContactId") : nlohmann::json::const_iterator();
    // The order matters: without a contact, `id` is an empty iterator that must not be touched,
    // and the first test stops before it. A BadRequest from Find leaves `contact` null, so it ends
    // here too and does not reach Refusal.
    if (!contact || id == contact->end() || !id->is_number_integer() ||
        !ReadBirthday(*contact, change.Birthday) || !ReadText(*contact, "Prefix", change.Prefix) ||
        !ReadText(*contact, "FirstName", change.FirstName) ||
        !ReadText(*contact, "MiddleName", change.MiddleName) ||
        !ReadText(*contact, "LastName", change.LastName) || !ReadText(*contact, "Suffix", change.Suffix) ||
        !ReadText(*contact, "Email", change.Email)) {
        return OperationResult::Empty(400);
    }
    if (!caller) {
        return CardAppCaller::Refusal(found);
    }
    const auto& contacts = caller->Account.Contacts;
    const long long contactId = id->get<long long>();
    // Compared as long long before the cast below, so an id too large for int is not cut down to
    // another contact's number.
    const bool onAccount = std::any_of(contacts.begin(), contacts.end(),
                                       [&](const ContactRecord& c) { return c.ContactId == contactId; });
    if (!onAccount) {
        return CardAppCaller::Answer("The contact is not on this account");
    }
    change.ContactId = static_cast<int>(contactId);
    if (!_accounts.UpdateContact(caller->Account.Id, change)) {
        return OperationResult::Empty(500);
    }
    return CardAppCaller::Answer("Contact updated");
}

} // namespace Zorva::Service
