#pragma once

#include "platform/base/Event.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Zorva {

// Term keys to texts, per language. Tables are JSON objects in <folder>/<Language>.json
// ({"Term key": "Text", ...}); English is the fallback for a term a language lacks.
class Localisation {
public:
    // Reads every table in the folder; false (and a log line per bad file) when none could be read.
    bool LoadFolder(const std::string& folder);
    // Adds or replaces terms of a language (tests, generated texts).
    void AddTerms(const std::string& language, const std::map<std::string, std::string>& terms);

    // The text of a term in the current language, else in English, else the term key itself
    // (logged once per key).
    std::string GetTranslation(std::string_view term) const;
    bool HasTerm(std::string_view term) const;

    const std::string& CurrentLanguage() const { return _language; }
    // False when no table of that language is loaded.
    bool SetLanguage(const std::string& language);
    // The ISO 639-2 code of the current language ("eng", "spa", ...).
    std::string ThreeLetterLanguageCode() const;
    std::vector<std::string> Languages() const;

    // The loaded language a word names, in any letter case: its name ("spanish"), its ISO 639-1
    // code ("es") or its ISO 639-2 code ("spa"); empty when no loaded table matches.
    std::string FindLanguage(std::string_view nameOrCode) const;
    // The loaded language of a POSIX locale name ("es_ES.UTF-8", "es_MX", "es" give Spanish): the
    // part before "_", "." or "@" found as by FindLanguage; English for anything else ("C",
    // "POSIX", "", a language without a table).
    std::string LanguageForLocale(std::string_view locale) const;

    Event<> OnLanguageChanged;

    // The service the app set up; null before.
    static Localisation* Current();
    static void SetCurrent(Localisation* localisation);

private:
    std::map<std::string, std::map<std::string, std::string, std::less<>>> _tables;
    std::string _language = "English";
    mutable std::map<std::string, bool, std::less<>> _missingReported;
};

} // namespace Zorva
