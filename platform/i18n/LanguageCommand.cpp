/*
 * Switches the language from a script line, first resolving the given name or code to a loaded
 * table. An unknown one fails with a message listing the loaded languages, and the current
 * language stays.
 */
#include "platform/i18n/LanguageCommand.h"

#include "platform/base/Log.h"
#include "platform/engine/ScriptCommands.h"
#include "platform/i18n/Localisation.h"

namespace Zorva {

std::string NoTextsInLanguage(const Localisation& texts, const std::string& requested) {
    std::string known;
    for (const std::string& language : texts.Languages())
        known += (known.empty() ? "" : ", ") + language;
    return "no texts in the language '" + requested + "' (there are: " + known + ")";
}

void RegisterLanguageCommand(ScriptCommands& commands, Localisation& texts, LifeTokenPtr owner) {
    commands.Register(
        "language", "language NAME|CODE",
        [&texts](const ScriptLine& l) {
            if (l.Words.size() != 2)
                return ScriptResult::Fail("usage");
            std::string language = texts.FindLanguage(l.Words[1]);
            if (language.empty())
                return ScriptResult::Fail(NoTextsInLanguage(texts, l.Words[1]));
            // FindLanguage gives only names of loaded tables, so the result needs no check. Naming
            // the current language also succeeds, without raising the change event.
            texts.SetLanguage(language);
            Log::Info("Language: " + language);
            ScriptResult r;
            r.Then.Frames = 1;
            return r;
        },
        std::move(owner));
}

} // namespace Zorva
