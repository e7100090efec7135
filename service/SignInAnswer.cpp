#include "service/SignInAnswer.h"

#include <nlohmann/json.hpp>

namespace Zorva::Service {

namespace {

using Json = nlohmann::ordered_json;

constexpr int CardAppType = 1;
constexpr int ActiveStatus = 0;
constexpr int ExpiredStatus = 80;

Json Optional(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// Dates are kept as days; the records carry date-times.
Json DateTime(const std::optional<std::string>& date) {
    return date ? Json(*date + "T00:00:00") : Json(nullptr);
}

bool IsBlank(const std::optional<std::string>& text) {
    return !text || text->find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

Json PhoneJson(const PhoneRecord& p) {
    return Json{{"PhoneId", p.PhoneId},
                {"PhoneType", p.PhoneType},
                {"PhoneNumber", p.PhoneNumber},
                {"AcceptsTexts", p.AcceptsTexts},
                {"UnformattedPhoneNumber", p.Digits}};
}

Json ContactJson(const ContactRecord& c) {
    Json phones = Json::array();
    for (const PhoneRecord& p : c.Phones) {
        phones.push_back(PhoneJson(p));
    }
    Json addresses = Json::array();
    for (const AddressRecord& a : c.Addresses) {
        addresses.push_back(Json{{"AddressId", a.AddressId},
                                 {"AddressType", a.AddressType},
                                 {"IsDefault", a.IsDefault},
                                 {"Street1", Optional(a.Street1)},
                                 {"Street2", Optional(a.Street2)},
                                 {"Street3", Optional(a.Street3)},
                                 {"City", Optional(a.City)},
                                 {"State", Optional(a.State)},
                                 {"Postal", Optional(a.Postal)},
                                 {"CountryCode", Optional(a.CountryCode)}});
    }
    Json relationships = Json::array();
    for (const RelationshipRecord& r : c.Relationships) {
        relationships.push_back(
            Json{{"Id", r.Id}, {"RealationshipType", r.RelationshipType}, {"ContactId", r.ContactId}});
    }
    return Json{{"ContactId", c.ContactId},
                {"Birthday", DateTime(c.Birthday)},
                {"Prefix", Optional(c.Prefix)},
                {"FirstName", Optional(c.FirstName)},
                {"MiddleName", Optional(c.MiddleName)},
                {"LastName", Optional(c.LastName)},
                {"Suffix", Optional(c.Suffix)},
                {"FullName", SignInAnswer::FullName(c)},
                {"FullNameWithPrefixSuffix", SignInAnswer::FullNameWithPrefixSuffix(c)},
                {"Phones", std::move(phones)},
                {"Addresses", std::move(addresses)},
                {"Email", Optional(c.Email)},
                {"Relationships", std::move(relationships)}};
}

Json MembershipJson(const MembershipRecord& m, std::string_view today) {
    Json members = Json::array();
    for (const MemberRecord& r : m.Members) {
        Json roles = Json::parse(r.RolesJson, nullptr, false);
        members.push_back(Json{{"MemberType", r.MemberType},
                               {"ContactId", r.ContactId},
                               {"Barcode", Optional(r.Barcode)},
                               {"Roles", roles.is_array() ? roles : Json::array()}});
    }
    const int status = SignInAnswer::ReportedStatus(m, today);
    return Json{{"Id", m.Id},
                {"MemberNumber", m.MemberNumber},
                {"Members", std::move(members)},
                {"MembershipType", Json{{"SKU", Optional(m.Sku)},
                                        {"MembershipTypeId", m.MembershipTypeId},
                                        {"MembershipAttendanceLimit", m.MembershipAttendanceLimit},
                                        {"Description", Optional(m.Description)}}},
                {"MembershipStatus", status},
                {"ExpirationDate", DateTime(m.ExpirationDate)},
                {"IsActive", status == ActiveStatus && m.ExpirationDate >= today}};
}

Json PlainJson(SignInAnswer::Code code, std::string_view message) {
    return Json{{"Contacts", Json::array()},  {"Accounts", Json::array()},
                {"Membership", nullptr},      {"ResponseCode", static_cast<int>(code)},
                {"ResponseMessage", message}, {"AccessToken", nullptr},
                {"ZorvaDetail", nullptr}};
}

} // namespace

std::string SignInAnswer::Options(Code code, std::string_view message, const AccountRecord* account,
                                  const std::vector<RevealedPhone>& phones, std::string_view accountToken) {
    Json hashed = Json::array();
    for (const RevealedPhone& p : phones) {
        hashed.push_back(Json{{"PhoneId", p.PhoneId},
                              {"PhoneType", p.PhoneType},
                              {"PhoneNumber", p.Shown},
                              {"AcceptsTexts", true},
                              {"UnformattedPhoneNumber", p.LastDigits}});
    }
    const bool found = account && code == Code::Success;
    return Json{{"HashedPhoneNumbers", found ? std::move(hashed) : Json::array()},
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
    Json contacts = Json::array();
    for (const ContactRecord& c : account.Contacts) {
        contacts.push_back(ContactJson(c));
    }
    // This device's registration comes first: the app takes the first card app entry as its own.
    Json apps = Json::array();
    apps.push_back(Json{{"Id", device.Registration.Id}, {"Token", device.AppToken}, {"Type", CardAppType}});
    for (const AppRecord& a : account.Apps) {
        apps.push_back(Json{{"Id", a.Id}, {"Token", nullptr}, {"Type", a.Type}});
    }
    Json accounts = Json::array();
    accounts.push_back(
        Json{{"Id", account.Id},
             {"Username", account.Username},
             {"Token", device.AccountToken},
             {"Apps", std::move(apps)},
             {"ContactId", account.ContactId},
             {"MemberNumber", account.MemberNumber ? Json(*account.MemberNumber) : Json(nullptr)},
             {"HasMembership", account.MemberNumber.value_or(0) > 0}});
    const RegistrationRecord& r = device.Registration;
    Json answer = PlainJson(Code::Success, message);
    answer["Contacts"] = std::move(contacts);
    answer["Accounts"] = std::move(accounts);
    answer["Membership"] = account.Membership ? MembershipJson(*account.Membership, today) : Json(nullptr);
    answer["AccessToken"] = device.AppToken;
    answer["ZorvaDetail"] = Json{{"Id", r.Id},
                                 {"Token", device.AppToken},
                                 {"DeviceUUID", Optional(r.DeviceUuid)},
                                 {"AppSettings", Optional(r.AppSettings)},
                                 {"DeviceNickname", Optional(r.DeviceNickname)},
                                 {"AppVersion", Optional(r.AppVersion)}};
    return answer.dump();
}

int SignInAnswer::ReportedStatus(const MembershipRecord& membership, std::string_view today) {
    if (membership.MembershipStatus == ActiveStatus && membership.ExpirationDate < today) {
        return ExpiredStatus;
    }
    return membership.MembershipStatus;
}

std::string SignInAnswer::FullName(const ContactRecord& contact) {
    return contact.FirstName.value_or("") + " " + contact.LastName.value_or("");
}

std::string SignInAnswer::FullNameWithPrefixSuffix(const ContactRecord& contact) {
    std::string name;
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
