#include "service/SeedAccounts.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Zorva::Service {

namespace {

using Json = nlohmann::ordered_json;

// Reads one object's members, remembering the first problem with the member's name.
class Fields {
public:
    Fields(const Json& object, std::string where, std::string& error)
        : _object(object), _where(std::move(where)), _error(error) {}

    bool Ok() const { return _ok; }

    int Int(const char* name) {
        auto it = _object.find(name);
        if (it == _object.end() || !it->is_number_integer() || it->get<long long>() < 0 ||
            it->get<long long>() > 2147483647LL) {
            Fail(name, "must be a whole number from 0");
            return 0;
        }
        return it->get<int>();
    }
    // A positive id.
    int Id(const char* name) {
        const int value = Int(name);
        if (_ok && value <= 0) {
            Fail(name, "must be positive");
        }
        return value;
    }
    std::optional<int> OptionalInt(const char* name) {
        auto it = _object.find(name);
        if (it == _object.end() || it->is_null()) {
            return std::nullopt;
        }
        return Int(name);
    }
    bool Bool(const char* name) {
        auto it = _object.find(name);
        if (it == _object.end()) {
            return false;
        }
        if (!it->is_boolean()) {
            Fail(name, "must be true or false");
            return false;
        }
        return it->get<bool>();
    }
    std::optional<std::string> OptionalString(const char* name) {
        auto it = _object.find(name);
        if (it == _object.end() || it->is_null()) {
            return std::nullopt;
        }
        if (!it->is_string()) {
            Fail(name, "must be a string");
            return std::nullopt;
        }
        return it->get<std::string>();
    }
    std::string String(const char* name) {
        std::optional<std::string> value = OptionalString(name);
        if (_ok && (!value || value->empty())) {
            Fail(name, "must be a non-empty string");
        }
        return value.value_or("");
    }
    std::string Date(const char* name) {
        std::string value = String(name);
        if (_ok && !SeedAccounts::IsDate(value)) {
            Fail(name, "must be a date written YYYY-MM-DD");
        }
        return value;
    }
    std::optional<std::string> OptionalDate(const char* name) {
        std::optional<std::string> value = OptionalString(name);
        if (_ok && value && !SeedAccounts::IsDate(*value)) {
            Fail(name, "must be a date written YYYY-MM-DD");
        }
        return value;
    }
    // The elements of an array member (absent: none). Each must be an object.
    const Json* Array(const char* name) {
        auto it = _object.find(name);
        if (it == _object.end() || it->is_null()) {
            return &Empty();
        }
        if (!it->is_array()) {
            Fail(name, "must be an array");
            return &Empty();
        }
        for (const Json& element : *it) {
            if (!element.is_object()) {
                Fail(name, "must hold objects");
                return &Empty();
            }
        }
        return &*it;
    }
    const Json* Object(const char* name, bool required) {
        auto it = _object.find(name);
        if (it == _object.end() || it->is_null()) {
            if (required) {
                Fail(name, "must be an object");
            }
            return nullptr;
        }
        if (!it->is_object()) {
            Fail(name, "must be an object");
            return nullptr;
        }
        return &*it;
    }
    void Fail(const std::string& name, const std::string& problem) {
        if (_ok) {
            _error = _where + ": \"" + name + "\" " + problem;
            _ok = false;
        }
    }

private:
    static const Json& Empty() {
        static const Json empty = Json::array();
        return empty;
    }

    const Json& _object;
    std::string _where;
    std::string& _error;
    bool _ok = true;
};

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

std::string DigitsOf(const std::string& text) {
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
        }
    }
    return digits;
}

bool Claim(std::set<int>& ids, int id, Fields& fields, const char* name) {
    if (fields.Ok() && !ids.insert(id).second) {
        fields.Fail(name, std::to_string(id) + " is used twice");
    }
    return fields.Ok();
}

} // namespace

bool SeedAccounts::IsDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    const int year = std::stoi(text.substr(0, 4));
    const int month = std::stoi(text.substr(5, 2));
    const int day = std::stoi(text.substr(8, 2));
    if (year < 1 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= Days[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool SeedAccounts::Parse(const Json& institution, int institutionId, std::vector<AccountRecord>& out,
                         std::string& error) {
    out.clear();
    const std::string where = "institution " + std::to_string(institutionId);
    Fields top(institution, where, error);
    const Json* accounts = top.Array("Accounts");
    if (!top.Ok()) {
        return false;
    }
    for (const Json& item : *accounts) {
        AccountRecord account;
        account.InstitutionId = institutionId;
        Fields f(item, where + " account", error);
        account.Id = f.Id("Id");
        if (!Claim(_accountIds, account.Id, f, "Id")) {
            return false;
        }
        Fields a(item, "account " + std::to_string(account.Id), error);
        account.Username = a.String("Username");
        account.ContactId = a.Id("ContactId");
        account.MemberNumber = a.OptionalInt("MemberNumber");
        if (!a.Ok()) {
            return false;
        }
        if (account.Username.find('@') == std::string::npos ||
            account.Username.find_first_of(" \t\r\n") != std::string::npos) {
            a.Fail("Username", "must be an e-mail address");
            return false;
        }
        if (!_usernames.emplace(institutionId, Lower(account.Username)).second) {
            a.Fail("Username", "\"" + account.Username + "\" is used twice");
            return false;
        }
        for (const Json& app : *a.Array("Apps")) {
            Fields p(app, "account " + std::to_string(account.Id) + " app", error);
            AppRecord record{p.Id("Id"), p.Int("Type")};
            if (!Claim(_appIds, record.Id, p, "Id")) {
                return false;
            }
            if (record.Type == 1) {
                // Card app registrations come from signing in, each with tokens of its own.
                p.Fail("Type", "1 (card app) is made at sign-in, not seeded");
                return false;
            }
            account.Apps.push_back(record);
        }
        std::set<int> ownContacts;
        for (const Json& contactItem : *a.Array("Contacts")) {
            ContactRecord contact;
            Fields c(contactItem, "account " + std::to_string(account.Id) + " contact", error);
            contact.ContactId = c.Id("ContactId");
            if (!Claim(_contactIds, contact.ContactId, c, "ContactId")) {
                return false;
            }
            ownContacts.insert(contact.ContactId);
            contact.Birthday = c.OptionalDate("Birthday");
            contact.Prefix = c.OptionalString("Prefix");
            contact.FirstName = c.OptionalString("FirstName");
            contact.MiddleName = c.OptionalString("MiddleName");
            contact.LastName = c.OptionalString("LastName");
            contact.Suffix = c.OptionalString("Suffix");
            contact.Email = c.OptionalString("Email");
            for (const Json& phoneItem : *c.Array("Phones")) {
                Fields p(phoneItem, "contact " + std::to_string(contact.ContactId) + " phone", error);
                PhoneRecord phone;
                phone.PhoneId = p.Id("PhoneId");
                phone.PhoneType = p.Int("PhoneType");
                phone.PhoneNumber = p.String("PhoneNumber");
                phone.AcceptsTexts = p.Bool("AcceptsTexts");
                phone.Digits = DigitsOf(phone.PhoneNumber);
                if (p.Ok() && phone.Digits.size() < 7) {
                    p.Fail("PhoneNumber", "must have at least 7 digits");
                }
                if (!Claim(_phoneIds, phone.PhoneId, p, "PhoneId")) {
                    return false;
                }
                contact.Phones.push_back(std::move(phone));
            }
            for (const Json& addressItem : *c.Array("Addresses")) {
                Fields p(addressItem, "contact " + std::to_string(contact.ContactId) + " address", error);
                AddressRecord address;
                address.AddressId = p.Id("AddressId");
                address.AddressType = p.Int("AddressType");
                address.IsDefault = p.Bool("IsDefault");
                address.Street1 = p.OptionalString("Street1");
                address.Street2 = p.OptionalString("Street2");
                address.Street3 = p.OptionalString("Street3");
                address.City = p.OptionalString("City");
                address.State = p.OptionalString("State");
                address.Postal = p.OptionalString("Postal");
                address.CountryCode = p.OptionalString("CountryCode");
                if (!Claim(_addressIds, address.AddressId, p, "AddressId")) {
                    return false;
                }
                contact.Addresses.push_back(std::move(address));
            }
            for (const Json& relationItem : *c.Array("Relationships")) {
                Fields p(relationItem, "contact " + std::to_string(contact.ContactId) + " relationship",
                         error);
                RelationshipRecord relation;
                relation.Id = p.Id("Id");
                relation.RelationshipType = p.Int("RealationshipType");
                relation.ContactId = p.Id("ContactId");
                if (!Claim(_relationshipIds, relation.Id, p, "Id")) {
                    return false;
                }
                contact.Relationships.push_back(relation);
            }
            if (!c.Ok()) {
                return false;
            }
            account.Contacts.push_back(std::move(contact));
        }
        if (!a.Ok()) {
            return false;
        }
        if (!ownContacts.contains(account.ContactId)) {
            a.Fail("ContactId", "must be one of the account's contacts");
            return false;
        }
        for (const ContactRecord& contact : account.Contacts) {
            for (const RelationshipRecord& relation : contact.Relationships) {
                if (!ownContacts.contains(relation.ContactId)) {
                    a.Fail("Relationships",
                           "name contact " + std::to_string(relation.ContactId) + ", not on the account");
                    return false;
                }
            }
        }
        // The account holder's contact comes first.
        std::stable_partition(account.Contacts.begin(), account.Contacts.end(),
                              [&](const ContactRecord& c) { return c.ContactId == account.ContactId; });

        if (const Json* membershipItem = a.Object("Membership", false)) {
            Fields m(*membershipItem, "account " + std::to_string(account.Id) + " membership", error);
            MembershipRecord membership;
            membership.Id = m.Id("Id");
            if (!Claim(_membershipIds, membership.Id, m, "Id")) {
                return false;
            }
            membership.MemberNumber = m.String("MemberNumber");
            membership.MembershipStatus = m.Int("MembershipStatus");
            membership.ExpirationDate = m.Date("ExpirationDate");
            if (const Json* type = m.Object("MembershipType", true)) {
                Fields t(*type, "membership " + std::to_string(membership.Id) + " type", error);
                membership.Sku = t.OptionalString("SKU");
                membership.MembershipTypeId = t.Id("MembershipTypeId");
                membership.MembershipAttendanceLimit = t.Int("MembershipAttendanceLimit");
                membership.Description = t.OptionalString("Description");
                if (!t.Ok()) {
                    return false;
                }
            }
            for (const Json& memberItem : *m.Array("Members")) {
                Fields p(memberItem, "membership " + std::to_string(membership.Id) + " member", error);
                MemberRecord member;
                member.MemberType = p.Int("MemberType");
                member.ContactId = p.Id("ContactId");
                member.Barcode = p.OptionalString("Barcode");
                if (auto roles = memberItem.find("Roles"); roles != memberItem.end() && !roles->is_null()) {
                    if (!roles->is_array()) {
                        p.Fail("Roles", "must be an array");
                    } else {
                        member.RolesJson = roles->dump();
                    }
                }
                if (p.Ok() && !ownContacts.contains(member.ContactId)) {
                    p.Fail("ContactId", "must be one of the account's contacts");
                }
                if (!p.Ok()) {
                    return false;
                }
                membership.Members.push_back(std::move(member));
            }
            if (!m.Ok()) {
                return false;
            }
            account.Membership = std::move(membership);
        }
        if (!a.Ok()) {
            return false;
        }
        out.push_back(std::move(account));
    }
    return true;
}

} // namespace Zorva::Service
