#include "account/SignInTexts.h"

#include "core/Terms.h"
#include "platform/i18n/Localisation.h"

#include <regex>

namespace Zorva::SignInTexts {

bool IsValidEmailAddress(std::string_view text) {
    static const std::regex rule("^[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,}$");
    return std::regex_match(ToUpper(Trim(text)), rule);
}

bool IsBlank(std::string_view text) {
    return Trim(text).empty();
}

std::string Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

std::string ToUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return upper;
}

std::string ShownDestination(const std::string& destinationEmail, const std::string& phoneNumber) {
    return destinationEmail.empty() ? "(###) ###-" + phoneNumber : destinationEmail;
}

namespace {

// The text of a family's term for a code ("{0}" in the pattern); a code without a term of its own
// (a negative one, or one the app does not know) shows the family's text for anything unexpected.
std::string FamilyText(std::string_view pattern, int responseCode) {
    std::string term = TermKey(pattern, responseCode);
    const Localisation* texts = Localisation::Current();
    if (texts && !texts->HasTerm(term))
        term = TermKey(pattern, UnknownFailureCode);
    return Translate(term);
}

} // namespace

std::string SubmitEmailMessage(int responseCode) {
    return FamilyText("LoginView SubmitEmailForValidation RC{0}", responseCode);
}

std::string SendValidationMessage(const std::string& destinationEmail, const std::string& phoneNumber,
                                  int responseCode) {
    std::string kind = destinationEmail.empty() ? "Text" : "Email";
    std::string pattern = ReplacePlaceholder("LoginView SendValidation {Kind} RC{0}", "{Kind}", kind);
    return ReplacePlaceholder(FamilyText(pattern, responseCode), "{Destination}",
                              ShownDestination(destinationEmail, phoneNumber));
}

std::string SubmitCodeMessage(int responseCode) {
    return FamilyText("LoginView SubmitCode RC{0}", responseCode);
}

} // namespace Zorva::SignInTexts
