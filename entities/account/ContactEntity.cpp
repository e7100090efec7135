/*
 * Composes a contact's display names and instantiates the JSON codecs for one contact and for a
 * list.
 */
#include "entities/account/ContactEntity.h"

#include "platform/base/TextBlanks.h"
#include "platform/json/Json.h"

namespace Zorva {

std::string ContactEntity::FullName() const {
    return FirstName.Text() + " " + LastName.Text();
}

// "Dr." and "Jr." around Ann Reed give "Dr. Ann Reed Jr."; a blank part adds no space either.
std::string ContactEntity::FullNameWithPrefixSuffix() const {
    std::string name;
    if (!IsBlank(Prefix.Text()))
        name = Prefix.Text() + " ";
    name += FullName();
    if (!IsBlank(Suffix.Text()))
        name += " " + Suffix.Text();
    return name;
}

template struct JsonCodec<ContactEntity>;
template struct JsonCodec<std::vector<ContactEntity>>;

} // namespace Zorva
