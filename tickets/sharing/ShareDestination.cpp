/*
 * Judges, converts and tidies destination texts for the share screen. An "@" selects the e-mail
 * branch in Check, Make and FromContact alike, so the three must keep agreeing on that test.
 */
#include "tickets/sharing/ShareDestination.h"

#include "platform/base/TextBlanks.h"

#include <regex>

namespace Zorva::ShareDestination {

namespace {

constexpr size_t PhoneDigits = 10;

std::string UpperInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return out;
}

void RemoveAll(std::string& text, std::string_view part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

} // namespace

std::string DigitsOf(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits.push_back(c);
    return digits;
}

Kind Check(std::string_view text) {
    static const std::regex email("^[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,}$");
    // The pattern lists upper-case letters only, so without this step a lower-case address would
    // be refused.
    std::string copy = TrimBlanks(UpperInvariant(text));
    if (copy.find('@') != std::string::npos)
        return std::regex_match(copy, email) ? Kind::Email : Kind::Invalid;
    // "(212) 555-0100" leaves 10 digits and passes; "+1 212 555 0100" leaves 11 and is invalid,
    // which is why FromContact strips the prefix from a contact's number.
    return DigitsOf(copy).size() == PhoneDigits ? Kind::PhoneNumber : Kind::Invalid;
}

SharedTicketDestinationEntity Make(const std::string& text) {
    SharedTicketDestinationEntity destination;
    if (text.find('@') != std::string::npos)
        destination.Email = text;
    else
        destination.PhoneNumber = text;
    return destination;
}

std::string FromContact(const std::string& destination) {
    std::string text = destination;
    if (text.find('@') != std::string::npos)
        return text;
    RemoveAll(text, "+1");
    RemoveAll(text, "+011");
    return text;
}

} // namespace Zorva::ShareDestination
