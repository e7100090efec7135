/*
 * Picks the language of the texts at start from the requested name or, when that is empty, from
 * the locale in the environment. The texts are switched last, so a refused request leaves them as
 * they were.
 */
#include "app/AppLanguage.h"

#include "platform/base/Log.h"
#include "platform/i18n/LanguageCommand.h"
#include "platform/i18n/Localisation.h"
#include "platform/i18n/MessagesLocale.h"

#include <cstdlib>

namespace Zorva {

bool ChooseStartLanguage(Localisation& texts, const std::string& requested, std::string& error) {
    std::string language;
    if (requested.empty()) {
        std::string locale = MessagesLocale([](const char* name) { return std::getenv(name); });
        language = texts.LanguageForLocale(locale);
        Log::Info("Language: " + language + " (desktop locale \"" + locale + "\")");
    } else {
        language = texts.FindLanguage(requested);
        // FindLanguage answers with an empty string when nothing matches.
        if (language.empty()) {
            error = NoTextsInLanguage(texts, requested);
            return false;
        }
        Log::Info("Language: " + language);
    }
    texts.SetLanguage(language);
    return true;
}

} // namespace Zorva
