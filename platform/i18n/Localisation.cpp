/*
 * Keeps a table of terms for each language and answers lookups from the current language, then
 * from English. LoadFolder and AddTerms merge into existing tables, the later value winning, and
 * SetLanguage accepts only a language that has a table. FindLanguage turns a typed word or a
 * locale's code into such a table name. After a switch, OnLanguageChanged tells listeners to fetch
 * their texts again.
 */
#include "platform/i18n/Localisation.h"

#include "platform/base/Log.h"
#include "platform/base/TextCase.h"
#include "platform/json/Json.h"
#include "platform/json/OrderedMap.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Zorva {

namespace {

// Not owned, so it must be reset before the instance it points to is destroyed.
Localisation* g_current = nullptr;

struct LanguageCodes {
    std::string_view Name;
    std::string_view TwoLetter;   // ISO 639-1
    std::string_view ThreeLetter; // ISO 639-2
};

constexpr LanguageCodes KnownLanguages[] = {{"English", "en", "eng"}, {"Spanish", "es", "spa"},
                                            {"French", "fr", "fra"},  {"German", "de", "deu"},
                                            {"Italian", "it", "ita"}, {"Portuguese", "pt", "por"},
                                            {"Chinese", "zh", "zho"}, {"Japanese", "ja", "jpn"}};

// Language names and codes are ASCII: the JSON layer's compare serves.

} // namespace

Localisation* Localisation::Current() {
    return g_current;
}

void Localisation::SetCurrent(Localisation* localisation) {
    g_current = localisation;
}

bool Localisation::LoadFolder(const std::string& folder) {
    std::error_code ec;
    bool any = false;
    // With the error code, a folder that cannot be opened skips the loop instead of throwing, and
    // is logged after it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        // Parsed into a map of its own, so a bad file leaves the terms already loaded untouched.
        OrderedMap<std::string, std::string> terms;
        if (!in || !FromJson(text.str(), terms)) {
            Log::Error("Localisation table " + entry.path().string() + " is not a JSON object of texts");
            continue;
        }
        // The file name without its extension is the language: French.json fills "French", adding
        // to whatever terms it already has.
        auto& table = _tables[entry.path().stem().string()];
        for (const auto& [term, value] : terms)
            table[term] = value;
        any = true;
    }
    if (ec)
        Log::Error("Localisation folder " + folder + " cannot be read");
    return any;
}

void Localisation::AddTerms(const std::string& language, const std::map<std::string, std::string>& terms) {
    auto& table = _tables[language];
    for (const auto& [term, value] : terms)
        table[term] = value;
}

bool Localisation::HasTerm(std::string_view term) const {
    for (const std::string& language : {_language, std::string("English")}) {
        auto t = _tables.find(language);
        if (t != _tables.end() && t->second.find(term) != t->second.end())
            return true;
    }
    return false;
}

std::string Localisation::GetTranslation(std::string_view term) const {
    for (const std::string& language : {_language, std::string("English")}) {
        auto t = _tables.find(language);
        if (t == _tables.end())
            continue;
        if (auto it = t->second.find(term); it != t->second.end())
            return it->second;
    }
    // emplace succeeds only on the first miss of a key, which keeps repeated refreshes from
    // flooding the log. The record outlasts language changes.
    if (_missingReported.emplace(std::string(term), true).second)
        Log::Warning("No text for the term \"" + std::string(term) + "\"");
    return std::string(term);
}

bool Localisation::SetLanguage(const std::string& language) {
    if (!_tables.contains(language))
        return false;
    if (language == _language)
        return true;
    // Set before the event, because handlers look their texts up again while it is raised.
    _language = language;
    OnLanguageChanged.Raise();
    return true;
}

std::string Localisation::ThreeLetterLanguageCode() const {
    for (const LanguageCodes& codes : KnownLanguages) {
        if (codes.Name == _language)
            return std::string(codes.ThreeLetter);
    }
    // Also the answer for a loaded language that KnownLanguages does not list.
    return "eng";
}

std::vector<std::string> Localisation::Languages() const {
    std::vector<std::string> out;
    for (const auto& [language, table] : _tables)
        out.push_back(language);
    return out;
}

std::string Localisation::FindLanguage(std::string_view nameOrCode) const {
    for (const auto& [language, table] : _tables) {
        if (EqualsIgnoreCase(language, nameOrCode))
            return language;
    }
    for (const LanguageCodes& codes : KnownLanguages) {
        bool named =
            EqualsIgnoreCase(codes.TwoLetter, nameOrCode) || EqualsIgnoreCase(codes.ThreeLetter, nameOrCode);
        // A known code counts only when its table is loaded; otherwise the result is empty.
        if (named && _tables.contains(std::string(codes.Name)))
            return std::string(codes.Name);
    }
    return {};
}

std::string Localisation::LanguageForLocale(std::string_view locale) const {
    // "es_ES.UTF-8" is cut at "_" to "es". With no separator the search gives npos, and substr
    // keeps the whole name.
    std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    std::string language = code.empty() ? std::string() : FindLanguage(code);
    // English is returned even when it has no table, so SetLanguage may still refuse it.
    return language.empty() ? std::string("English") : language;
}

} // namespace Zorva
