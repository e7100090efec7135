#pragma once

#include <string>
#include <string_view>

namespace Zorva {

// Texts shown to users are term keys, looked up in the current language of the app's
// localisation. Keys are case-sensitive and may contain blanks.

// The text of a term in the current language; the key itself when no localisation is set up
// (or the term is unknown).
std::string Translate(std::string_view term);

// The text of a term in the current language (else English); "" when neither has it.
std::string TranslateOrEmpty(std::string_view term);

// A term key from a pattern whose "{0}" stands for a value filled in before the lookup:
// TermKey("LoginView SubmitCode RC{0}", 20) is "LoginView SubmitCode RC20".
std::string TermKey(std::string_view pattern, std::string_view value);
std::string TermKey(std::string_view pattern, long long value);

// Replaces every occurrence of a placeholder ("{Qty}") in a text that was already translated.
std::string ReplacePlaceholder(std::string_view text, std::string_view placeholder, std::string_view value);

} // namespace Zorva
