/*
 * Asks lookup for the variables in turn, passing over null and empty values; an empty lookup
 * yields an empty string.
 */
#include "platform/i18n/MessagesLocale.h"

namespace Zorva {

std::string MessagesLocale(const std::function<const char*(const char*)>& lookup) {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup ? lookup(variable) : nullptr;
        if (value && *value)
            return value;
    }
    return {};
}

} // namespace Zorva
