#pragma once

#include <string>
#include <string_view>

namespace Zorva {

// The texts and text rules of the sign-in screens.
namespace SignInTexts {

// The e-mail rule, applied to the trimmed, upper-cased text: something@domain.tld with a
// top-level part of at least two letters.
bool IsValidEmailAddress(std::string_view text);

bool IsBlank(std::string_view text);
std::string Trim(std::string_view text);
// ASCII letters in upper case, every other byte unchanged.
std::string ToUpper(std::string_view text);

// Where a code went, as shown: the e-mail address, or "(###) ###-" and the phone value when the
// code went by text message.
std::string ShownDestination(const std::string& destinationEmail, const std::string& phoneNumber);

// The translated answer texts of the three steps for a response code. A code without a term of
// its own shows the text of code 20 of the same family.
std::string SubmitEmailMessage(int responseCode);
std::string SendValidationMessage(const std::string& destinationEmail, const std::string& phoneNumber,
                                  int responseCode);
std::string SubmitCodeMessage(int responseCode);

// The code that stands for a step without an answer.
constexpr int UnknownFailureCode = 20;

} // namespace SignInTexts
} // namespace Zorva
