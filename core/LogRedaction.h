#pragma once

#include <string>
#include <string_view>

namespace Zorva {

// A URL as it may be logged: the value of every `code` query parameter removed ("?code=").
std::string RedactUrl(std::string_view url);
// Whether a JSON member's value must not be logged: "AzureServiceKey", "code", the one-time
// "ValidationCode", and every member whose name ends in "Token" ("AccountToken", "AppToken",
// "AccessToken", "Token", ...), in any letter case.
bool IsSecretMemberName(std::string_view name);
// A JSON text as it may be logged: the values of secret members hidden at any depth. Text that
// is not JSON is returned as it is.
std::string RedactJsonText(std::string_view json);

} // namespace Zorva
