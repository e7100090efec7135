#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Zorva {

// The most of a body (an answer, parameters, a URL) that one log line carries. A longer one is cut
// there and its whole size noted.
inline constexpr size_t LoggedBodyLimit = 4096;

// The text cut at LoggedBodyLimit (never inside a UTF-8 sequence), with its whole size noted when
// it was cut.
std::string LimitLoggedText(std::string_view text);

// A URL as it may be logged: the value of every `code` query parameter (any case) removed
// ("?code="), cut at LoggedBodyLimit.
std::string RedactUrl(std::string_view url);

// Whether a JSON member's value must not be logged: "AzureServiceKey", "code", the one-time
// "ValidationCode", and every member whose name ends in "Token" ("AccountToken", "AppToken",
// "AccessToken", "Token", ...), all compared without regard to case, as the records read them.
bool IsSecretMemberName(std::string_view name);

// Whether a JSON member carries another person's contact data, which is hidden like a secret: the
// "SharedDestination" of a ticket share (its e-mail address or phone number and names), and the
// "SentToEmail" and "SentToText" of a shared ticket.
bool IsContactMemberName(std::string_view name);

// Whether a JSON member carries the signed-in person's own contact data (e-mail, phone, names,
// birthday, street, postal code): logged masked, never in full.
bool IsPersonalMemberName(std::string_view name);
// "m***@mail.example" for an e-mail address, "M***" for any other text.
std::string MaskPersonalText(std::string_view text);

// What a log line shows of a body that does not read as JSON.
enum class UnreadableBody {
    SizeOnly,
    // The size and the part before the fault, redacted as below (for debug lines).
    SizeAndReadableStart,
};

// A JSON text as it may be logged: the values of secret and contact members hidden, personal ones masked, and
// the `code` of every URL inside a string removed, at any depth (JSON texts inside strings included), cut at
// LoggedBodyLimit with the whole size noted. Only the logged part is read, so a huge answer costs no more
// than a small one.
std::string RedactJsonText(std::string_view json, UnreadableBody unreadable = UnreadableBody::SizeOnly);

// A whole JSON text with the same secrets hidden as in logged JSON, for what leaves the app in full (the
// preference dump of a problem report): nothing is cut. Text that does not read as JSON gives "".
std::string RedactJsonSecrets(std::string_view json);

} // namespace Zorva
