#include "app/AppLanguage.h"

#include "app/ScriptRunner.h"
#include "platform/base/Log.h"
#include "platform/i18n/Localisation.h"
#include "platform/i18n/MessagesLocale.h"

#include <cstdlib>

namespace Zorva {

namespace {

std::string NoTextsIn(const Localisation& texts, const std::string& requested) {
    std::string known;
    for (const std::string& language : texts.Languages())
        known += (known.empty() ? "" : ", ") + language;
    return "no texts in the language '" + requested + "' (there are: " + known + ")";
}

} // namespace

bool ChooseStartLanguage(Localisation& texts, const std::string& requested, std::string& error) {
    std::string language;
    if (requested.empty()) {
        std::string locale = MessagesLocale([](const char* name) { return std::getenv(name); });
        language = texts.LanguageForLocale(locale);
        Log::Info("Language: " + language + " (desktop locale \"" + locale + "\")");
    } else {
        language = texts.FindLanguage(requested);
        if (language.empty()) {
            error = NoTextsIn(texts, requested);
            return false;
        }
        Log::Info("Language: " + language);
    }
    texts.SetLanguage(language);
    return true;
}

void RegisterLanguageCommand(ScriptRunner& script, Localisation& texts) {
    script.Register("language", "language NAME|CODE", [&texts](const ScriptLine& l) {
        if (l.Words.size() != 2)
            return ScriptRunner::Result::Fail("usage");
        std::string language = texts.FindLanguage(l.Words[1]);
        if (language.empty())
            return ScriptRunner::Result::Fail(NoTextsIn(texts, l.Words[1]));
        texts.SetLanguage(language);
        Log::Info("Language: " + language);
        ScriptRunner::Result r;
        r.Then.Frames = 1;
        return r;
    });
}

} // namespace Zorva
