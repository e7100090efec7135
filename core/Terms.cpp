/*
 * Looks up translations and fills placeholders in term patterns. With no current localisation,
 * Translate falls back to the term itself, while TranslateOrEmpty gives an empty string, as it
 * does for an unknown term.
 */
#include "core/Terms.h"

#include "platform/i18n/Localisation.h"

namespace Zorva {

std::string Translate(std::string_view term) {
    const Localisation* localisation = Localisation::Current();
    return localisation ? localisation->GetTranslation(term) : std::string(term);
}

std::string TranslateOrEmpty(std::string_view term) {
    const Localisation* localisation = Localisation::Current();
    return localisation && localisation->HasTerm(term) ? localisation->GetTranslation(term) : std::string();
}

std::string TermKey(std::string_view pattern, std::string_view value) {
    return ReplacePlaceholder(pattern, "{0}", value);
}

// The number goes in as plain decimal text: "Day{0}" with 3 gives "Day3".
std::string TermKey(std::string_view pattern, long long value) {
    return TermKey(pattern, std::to_string(value));
}

std::string ReplacePlaceholder(std::string_view text, std::string_view placeholder, std::string_view value) {
    // An empty placeholder would be found at the same position again and again, and the loop would
    // never end.
    if (placeholder.empty())
        return std::string(text);
    std::string result;
    result.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(placeholder); at != std::string_view::npos;
         at = text.find(placeholder, from)) {
        result.append(text, from, at - from);
        result.append(value);
        // The search resumes behind the placeholder in the source text, so inserted values are not
        // searched: replacing "a" by "aa" ends normally.
        from = at + placeholder.size();
    }
    result.append(text, from, std::string_view::npos);
    return result;
}

} // namespace Zorva
