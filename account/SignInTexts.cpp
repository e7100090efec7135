#include "account/SignInTexts.h"

#include "core/Terms.h"
#include "platform/base/TextBlanks.h"
#include "platform/i18n/Localisation.h"

#include <algorithm>

namespace Zorva::SignInTexts {

namespace {

bool IsUpperLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

bool IsUpperLetterOrDigit(char c) {
    return IsUpperLetter(c) || (c >= '0' && c <= '9');
}

} // namespace

// The upper-cased, trimmed text is NAME@DOMAIN.TLD: NAME of letters, digits and ._%+-, DOMAIN of
// letters, digits and .-, TLD of two or more letters after the last dot.
bool IsValidEmailAddress(std::string_view text) {
    const std::string address = ToUpper(Trim(text));
    const size_t at = address.find('@');
    if (at == std::string::npos || at == 0)
        return false;
    const std::string_view name = std::string_view(address).substr(0, at);
    const std::string_view domain = std::string_view(address).substr(at + 1);
    auto inName = [](char c) {
        return IsUpperLetterOrDigit(c) || std::string_view("._%+-").find(c) != std::string_view::npos;
    };
    auto inDomain = [](char c) { return IsUpperLetterOrDigit(c) || c == '.' || c == '-'; };
    const size_t dot = domain.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || domain.size() - dot - 1 < 2)
        return false;
    return std::all_of(name.begin(), name.end(), inName) &&
           std::all_of(domain.begin(), domain.end(), inDomain) &&
           std::all_of(domain.begin() + dot + 1, domain.end(), IsUpperLetter);
}

bool IsBlank(std::string_view text) {
    return Zorva::IsBlank(text);
}

std::string Trim(std::string_view text) {
    return TrimBlanks(text);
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

// The text of a family's term for a code ("{0}" in the pattern). A code without a term of its own
// shows the family's text for anything unexpected, or, where the family counts that code as a
// success (sending a code: 0 or less), the family's success text.
enum class SuccessCodes { ZeroOnly, ZeroOrLess };

std::string FamilyText(std::string_view pattern, int responseCode,
                       SuccessCodes success = SuccessCodes::ZeroOnly) {
    std::string term = TermKey(pattern, responseCode);
    const Localisation* texts = Localisation::Current();
    if (texts && !texts->HasTerm(term)) {
        bool succeeded = success == SuccessCodes::ZeroOrLess && responseCode <= 0;
        term = TermKey(pattern, succeeded ? 0 : UnknownFailureCode);
    }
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
    // Every code of 0 or less counts as sent.
    return ReplacePlaceholder(FamilyText(pattern, responseCode, SuccessCodes::ZeroOrLess), "{Destination}",
                              ShownDestination(destinationEmail, phoneNumber));
}

std::string SubmitCodeMessage(int responseCode) {
    return FamilyText("LoginView SubmitCode RC{0}", responseCode);
}

} // namespace Zorva::SignInTexts
