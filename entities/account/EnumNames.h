#pragma once

#include <string>

namespace Zorva {

// The names of the account records' enumeration values, as the screens show them: a value of the
// enumeration by its name ("Active", "Cardholder", "Mobile"), any other number as its digits.
std::string MembershipStatusName(int value); // MembershipStatusEnum
std::string MemberTypeName(int value);       // MemberTypeEnum
std::string PhoneTypeName(int value);        // PhoneTypeEnum

} // namespace Zorva
