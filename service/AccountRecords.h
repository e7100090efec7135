#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Zorva::Service {

// The account data the service holds, in the shapes the sign-in answers carry. Dates are
// "YYYY-MM-DD"; strings that may be absent are optional. RecordTables declares how each record is
// seeded, stored and sent.

struct PhoneRecord {
    int PhoneId = 0;
    int PhoneType = 0; // 0 home, 1 mobile, 2 work
    std::string PhoneNumber;
    bool AcceptsTexts = false;
    // Digits of PhoneNumber only.
    std::string Digits;

    bool operator==(const PhoneRecord&) const = default;
};

struct AddressRecord {
    int AddressId = 0;
    int AddressType = 0; // 0 home, 1 work, 2 billing
    bool IsDefault = false;
    std::optional<std::string> Street1, Street2, Street3, City, State, Postal, CountryCode;

    bool operator==(const AddressRecord&) const = default;
};

struct RelationshipRecord {
    int Id = 0;
    int RelationshipType = 0; // 1 spouse or partner, 2 child, 3 parent, 4 caregiver
    int ContactId = 0;

    bool operator==(const RelationshipRecord&) const = default;
};

struct ContactRecord {
    int ContactId = 0;
    std::optional<std::string> Birthday;
    std::optional<std::string> Prefix, FirstName, MiddleName, LastName, Suffix, Email;
    std::vector<PhoneRecord> Phones;
    std::vector<AddressRecord> Addresses;
    std::vector<RelationshipRecord> Relationships;

    bool operator==(const ContactRecord&) const = default;
};

struct MemberRecord {
    int MemberType = 0; // 0 primary, 1 cardholder, 2 add-on
    int ContactId = 0;
    std::optional<std::string> Barcode;
    // Compact JSON array of the member's roles, carried as given.
    std::string RolesJson = "[]";

    bool operator==(const MemberRecord&) const = default;
};

struct MembershipRecord {
    static constexpr int ActiveStatus = 0;
    static constexpr int ExpiredStatus = 80;

    int Id = 0;
    std::string MemberNumber;
    std::vector<MemberRecord> Members;
    std::optional<std::string> Sku;
    int MembershipTypeId = 0;
    int MembershipAttendanceLimit = 0;
    std::optional<std::string> Description;
    int MembershipStatus = 0; // 0 active, 1 lapsed, 2 dropped, 3 joined, 80 expired
    std::string ExpirationDate;

    bool operator==(const MembershipRecord&) const = default;
};

// An app on the account: one the seed lists (web site and the like, no token) or a registration of
// the card app made at sign-in.
struct AppRecord {
    static constexpr int CardAppType = 1;

    int Id = 0;
    int Type = 0; // 0 website, 1 card app, 2 attendee, 3 recurring

    bool operator==(const AppRecord&) const = default;
};

struct AccountRecord {
    int Id = 0;
    int InstitutionId = 0;
    std::string Username;
    int ContactId = 0;
    std::optional<int> MemberNumber;
    // The account holder first, then the other people on the account.
    std::vector<ContactRecord> Contacts;
    // Apps listed by the seed; registrations are kept apart.
    std::vector<AppRecord> Apps;
    std::optional<MembershipRecord> Membership;

    bool operator==(const AccountRecord&) const = default;
};

// A registration of the card app on an account: one per successful sign-in. Its tokens are only
// known to the device; the service keeps their hashes.
struct RegistrationRecord {
    int Id = 0;
    int AccountId = 0;
    std::string AccountTokenHash;
    std::string AppTokenHash;
    std::optional<std::string> DeviceUuid, AppSettings, DeviceNickname, AppVersion;
    long long CreatedAt = 0; // seconds since 1970 (UTC)
    bool IsWithdrawn = false;
};

// One message of the local outbox: what a real service would have mailed or texted.
struct OutboxMessage {
    long long SentAt = 0; // seconds since 1970 (UTC)
    int InstitutionId = 0;
    std::string AccountEmail;
    std::string Kind; // "Email" or "Phone"
    std::string Destination;
    std::string Code;
};

} // namespace Zorva::Service
