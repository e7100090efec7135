#pragma once

#include "service/AccountRecords.h"

#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

namespace Zorva::Service {

// Reads the "Accounts" of the institutions in a seed file and checks them: ids unique across the
// whole file (they are the ids the app sees), user names unique per institution (case ignored), every
// member and relationship naming a contact of its account. One reader per file.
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
    bool Parse(const nlohmann::ordered_json& institution, int institutionId, std::vector<AccountRecord>& out,
               std::string& error);

    // True for a real calendar date written "YYYY-MM-DD".
    static bool IsDate(const std::string& text);

private:
    std::set<int> _accountIds, _contactIds, _phoneIds, _addressIds, _relationshipIds, _membershipIds, _appIds;
    std::set<std::pair<int, std::string>> _usernames;
};

} // namespace Zorva::Service
