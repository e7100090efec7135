/*
 * Trims names as they are set and joins them for display. The codec fills the name fields
 * directly, so a name read from JSON keeps its blanks.
 */
#include "entities/tickets/SharedTicketDestinationEntity.h"

#include "platform/base/TextBlanks.h"
#include "platform/json/Json.h"

namespace Zorva {

namespace {

// Null is tested first: its text counts as empty, so trimming it would turn a missing name into an
// empty one.
NullableString Trimmed(const NullableString& value) {
    return value.IsNull() ? NullableString() : NullableString(TrimBlanks(value.Text()));
}

} // namespace

void SharedTicketDestinationEntity::SetFirstName(const NullableString& value) {
    _firstName = Trimmed(value);
}

void SharedTicketDestinationEntity::SetLastName(const NullableString& value) {
    _lastName = Trimmed(value);
}

// The blank is added even when a name is missing: "Ann" with a null last name gives "Ann " with a
// trailing blank.
std::string SharedTicketDestinationEntity::FullName() const {
    return _firstName.Text() + " " + _lastName.Text();
}

template struct JsonCodec<SharedTicketDestinationEntity>;

} // namespace Zorva
