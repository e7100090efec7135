#pragma once

#include <functional>
#include <string>

namespace Zorva {

// The desktop's locale for the language of messages, by the POSIX precedence: LC_ALL, then
// LC_MESSAGES, then LANG, the first that is set and not empty; empty when none is. lookup reads an
// environment variable (std::getenv in the app) and gives null when it is not set.
std::string MessagesLocale(const std::function<const char*(const char*)>& lookup);

} // namespace Zorva
