#include "account/SignInTexts.h"

#include "core/Terms.h"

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

std::string SubmitEmailMessage(int responseCode) {
    return Translate(TermKey("LoginView SubmitEmailForValidation RC{0}", responseCode));
}

std::string SendValidationMessage(const std::string& destinationEmail, const std::string& phoneNumber,
                                  int responseCode) {
    std::string kind = destinationEmail.empty() ? "Text" : "Email";
    std::string term = ReplacePlaceholder(TermKey("LoginView SendValidation {0} RC{1}", kind), "{1}",
                                          std::to_string(responseCode));
    return ReplacePlaceholder(Translate(term), "{Destination}",
                              ShownDestination(destinationEmail, phoneNumber));
}

std::string SubmitCodeMessage(int responseCode) {
    return Translate(TermKey("LoginView SubmitCode RC{0}", responseCode));
}

} // namespace Zorva::SignInTexts
