#include "entities/account/ContactEntity.h"

#include "platform/json/Json.h"

namespace Zorva {

namespace {

// Empty or white space only. White space is ASCII plus the no-break space (U+00A0), which the
// service's names may carry.
bool IsBlank(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || (c >= '\t' && c <= '\r'))
            continue;
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0) {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

} // namespace

std::string ContactEntity::FullName() const {
    return FirstName.Text() + " " + LastName.Text();
}

std::string ContactEntity::FullNameWithPrefixSuffix() const {
    std::string name;
    if (!IsBlank(Prefix))
        name = Prefix.Text() + " ";
    name += FullName();
    if (!IsBlank(Suffix))
        name += " " + Suffix.Text();
    return name;
}

template struct JsonCodec<ContactEntity>;
template struct JsonCodec<std::vector<ContactEntity>>;

} // namespace Zorva
