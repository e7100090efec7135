#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <string>
#include <tuple>

namespace Zorva {

// The person shared tickets go to: an e-mail address or a phone number for a text message, and a
// name. The names are kept in _firstName and _lastName and written under those names too; FirstName
// and LastName give them again (set through SetFirstName and SetLastName, which trim), FullName joins
// them. The three are written and never read back.
struct SharedTicketDestinationEntity {
    NullableString _firstName;
    NullableString _lastName;
    NullableString PhoneNumber;
    NullableString Email;

    const NullableString& FirstName() const { return _firstName; }
    const NullableString& LastName() const { return _lastName; }
    // Store the value without white space at either end (null stays null).
    void SetFirstName(const NullableString& value);
    void SetLastName(const NullableString& value);
    // _firstName, a blank, _lastName; a null name counts as empty.
    std::string FullName() const;

    static constexpr auto JsonFields() {
        using T = SharedTicketDestinationEntity;
        return std::tuple{Field("_firstName", &T::_firstName),       Field("_lastName", &T::_lastName),
                          Field("PhoneNumber", &T::PhoneNumber),     Field("Email", &T::Email),
                          ComputedField("FirstName", &T::FirstName), ComputedField("LastName", &T::LastName),
                          ComputedField("FullName", &T::FullName)};
    }
};

// Read and written through this codec, instantiated once in SharedTicketDestinationEntity.cpp.
extern template struct JsonCodec<SharedTicketDestinationEntity>;

} // namespace Zorva
