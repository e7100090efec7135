/*
 * Supplies the wording that the log digests share.
 */
#include "entities/account/LogDigestText.h"

namespace Zorva::LogDigestText {

// Only 1 stays singular: 0 gives "0 apps".
std::string Count(size_t count, std::string_view singular) {
    return std::to_string(count) + " " + std::string(singular) + (count == 1 ? "" : "s");
}

std::string_view Presence(const NullableString& value) {
    // Tested first, so that null is not reported as empty.
    if (value.IsNull())
        return "null";
    return value.IsEmpty() ? "empty" : "given";
}

} // namespace Zorva::LogDigestText
