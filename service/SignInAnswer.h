#pragma once

#include "service/AccountRecords.h"
#include "service/PhoneDestinations.h"
#include "service/ResponseCode.h"

#include <string>
#include <string_view>
#include <vector>

namespace Zorva::Service {

// The card app's registration as the device knows it: the record and its tokens in the clear.
struct SignedInDevice {
    RegistrationRecord Registration;
    std::string AccountToken;
    std::string AppToken;
};

// The JSON texts of the sign-in answers, member for member in the order the app's records declare
// them (the records as RecordTables sends them); computed members (`HasMembership`, `FullName`,
// `IsActive`, ...) are written too.
class SignInAnswer {
public:
    using Code = ResponseCode;

    // {"HashedPhoneNumbers", "Email", "ResponseCode", "ResponseMessage", "AccountToken"}; the account
    // members are null (and the list empty) on failure.
    static std::string Options(Code code, std::string_view message, const AccountRecord* account,
                               const std::vector<RevealedPhone>& phones, std::string_view accountToken);

    // A login answer without a profile: empty lists, null membership, token and detail.
    static std::string Plain(Code code, std::string_view message);

    // The whole profile of a signed-in device. `today` ("YYYY-MM-DD", the service's date) decides
    // whether the membership still counts as active.
    static std::string SignedIn(std::string_view message, const AccountRecord& account,
                                const SignedInDevice& device, std::string_view today);

    // The status reported for a membership: an active one past its last day is expired.
    static int ReportedStatus(const MembershipRecord& membership, std::string_view today);
    static std::string FullName(const ContactRecord& contact);
    static std::string FullNameWithPrefixSuffix(const ContactRecord& contact);
};

} // namespace Zorva::Service
