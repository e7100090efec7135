/*
 * Turns account records into the JSON texts that answer the sign-in steps. Options answers with
 * the phones a code could go to, Plain with a message alone, and SignedIn with the whole profile.
 * Plain and SignedIn start from the same skeleton, PlainJson, so both have the same members in the
 * same order. The records themselves are written by RecordTables; the status and name helpers
 * compute values from a record without changing it.
 */
#include "service/SignInAnswer.h"

#include "service/RecordTables.h"

#include <nlohmann/json.hpp>

namespace Zorva::Service {

namespace {

using Json = nlohmann::ordered_json;

// True for a missing text, an empty one and one of whitespace only.
bool IsBlank(const std::optional<std::string>& text) {
    return !text || text->find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

// The ordered JSON type keeps members as inserted, so the order written here is the order sent.
Json PlainJson(SignInAnswer::Code code, std::string_view message) {
    return Json{{"Contacts", Json::array()},  {"Accounts", Json::array()},
                {"Membership", nullptr},      {"ResponseCode", static_cast<int>(code)},
                {"ResponseMessage", message}, {"AccessToken", nullptr},
                {"ZorvaDetail", nullptr}};
}

} // namespace

std::string SignInAnswer::Options(Code code, std::string_view message, const AccountRecord* account,
                                  const std::vector<RevealedPhone>& phones, std::string_view accountToken) {
    // Both are needed: a success code without an account still gives null members and an empty
    // list, with the code passed on as it is.
    const bool found = account && code == Code::Success;
    Json hashed = Json::array();
    // A phone as the options show it: the masked number and the digits that name it.
    for (const RevealedPhone& p : found ? phones : std::vector<RevealedPhone>()) {
        hashed.push_back(
            RecordTables::Phones().ToWire({p.PhoneId, p.PhoneType, p.Shown, true, p.LastDigits}, {}));
    }
    return Json{{"HashedPhoneNumbers", std::move(hashed)},
                {"Email", found ? Json(account->Username) : Json(nullptr)},
                {"ResponseCode", static_cast<int>(code)},
                {"ResponseMessage", message},
                {"AccountToken", found ? Json(accountToken) : Json(nullptr)}}
        .dump();
}

std::string SignInAnswer::Plain(Code code, std::string_view message) {
    return PlainJson(code, message).dump();
}

std::string SignInAnswer::SignedIn(std::string_view message, const AccountRecord& account,
                                   const SignedInDevice& device, std::string_view today) {
    const WireContext context{today, device.AccountToken, device.AppToken, device.Registration.Id, {}};
    Json contacts = Json::array();
    for (const ContactRecord& c : account.Contacts) {
        contacts.push_back(RecordTables::Contacts().ToWire(c, context));
    }
    // Assigning to a member that exists keeps its place, so filling the skeleton does not disturb
    // the order.
    Json answer = PlainJson(Code::Success, message);
    answer["Contacts"] = std::move(contacts);
    // The app gets a list, though a device is signed in to one account.
    answer["Accounts"] = Json::array({RecordTables::Accounts().ToWire(account, context)});
    answer["Membership"] =
        account.Membership ? RecordTables::Memberships().ToWire(*account.Membership, context) : Json(nullptr);
    answer["AccessToken"] = device.AppToken;
    answer["ZorvaDetail"] = RecordTables::Registrations().ToWire(device.Registration, context);
    return answer.dump();
}

int SignInAnswer::ReportedStatus(const MembershipRecord& membership, std::string_view today) {
    // Dates written YYYY-MM-DD sort as text in date order. The last day itself still counts: with
    // an expiry of 2030-05-31 the membership is active on that day and expired on 2030-06-01.
    // Other statuses pass through unchanged, whatever the date.
    if (membership.MembershipStatus == MembershipRecord::ActiveStatus && membership.ExpirationDate < today) {
        return MembershipRecord::ExpiredStatus;
    }
    return membership.MembershipStatus;
}

std::string SignInAnswer::FullName(const ContactRecord& contact) {
    // A missing name counts as empty, but the space between the two is written regardless.
    return contact.FirstName.value_or("") + " " + contact.LastName.value_or("");
}

std::string SignInAnswer::FullNameWithPrefixSuffix(const ContactRecord& contact) {
    std::string name;
    // The prefix and suffix bring their own space, so a blank one leaves no extra gap.
    if (!IsBlank(contact.Prefix)) {
        name = *contact.Prefix + " ";
    }
    name += FullName(contact);
    if (!IsBlank(contact.Suffix)) {
        name += " " + *contact.Suffix;
    }
    return name;
}

} // namespace Zorva::Service
