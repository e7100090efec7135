#pragma once

#include "service/AccountRecords.h"

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace Zorva::Service {

struct SeedCheck;

// Reads the "Accounts" of an institution in a seed file (their members as RecordTables declares them)
// and checks what spans an account: ids unique across the whole file (they are the ids the app sees),
// user names that are e-mail addresses unique per institution (case ignored), every member and
// relationship naming a contact of its account. The account holder's contact comes first.
//
//   {"Id", "Username", "ContactId", "MemberNumber"?, "Apps"?: [{"Id", "Type"}],
//    "Contacts": [{"ContactId", "Birthday"?: "YYYY-MM-DD", "Prefix"?, "FirstName"?, "MiddleName"?,
//                  "LastName"?, "Suffix"?, "Email"?, "Phones"?: [{"PhoneId", "PhoneType", "PhoneNumber",
//                  "AcceptsTexts"}], "Addresses"?: [{"AddressId", "AddressType", "IsDefault", "Street1",
//                  ..., "CountryCode"}], "Relationships"?: [{"Id", "RealationshipType", "ContactId"}]}],
//    "Membership"?: {"Id", "MemberNumber", "MembershipStatus", "ExpirationDate": "YYYY-MM-DD",
//                    "MembershipType": {"SKU", "MembershipTypeId", "MembershipAttendanceLimit",
//                                       "Description"},
//                    "Members": [{"MemberType", "ContactId", "Barcode", "Roles"?: [...]}]}}
class SeedAccounts {
public:
    static bool Parse(const nlohmann::ordered_json& institution, int institutionId, SeedCheck& check,
                      std::vector<AccountRecord>& out);
};

} // namespace Zorva::Service
