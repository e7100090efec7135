// The language the app starts in, from the desktop locale or a name the user gives.
#include "platform/i18n/Localisation.h"
#include "platform/i18n/MessagesLocale.h"

#include <gtest/gtest.h>
#include <map>

using namespace Zorva;

namespace {

// Loads the language tables from the source tree afresh for each test. The fatal assertion in
// SetUp keeps a test body from running on missing or unreadable tables.
struct ShippedTexts : ::testing::Test {
    Localisation texts;
    void SetUp() override {
        ASSERT_TRUE(texts.LoadFolder(std::string(ZORVA_SOURCE_DIR) + "/assets/localisation"));
    }
};

// One row: the variables that are set, the locale MessagesLocale must pick from them, and the
// language that locale must lead to.
struct LocaleCase {
    std::map<std::string, std::string> Environment;
    const char* Locale;
    const char* Language;
};

TEST_F(ShippedTexts, TheDesktopLocaleChoosesTheLanguage) {
    const LocaleCase cases[] = {
        {{{"LANG", "es_ES.UTF-8"}}, "es_ES.UTF-8", "Spanish"},
        {{{"LANG", "es_MX"}}, "es_MX", "Spanish"},
        {{{"LANG", "es"}}, "es", "Spanish"},
        {{{"LANG", "es_ES@euro"}}, "es_ES@euro", "Spanish"},
        {{{"LANG", "ES_es.utf8"}}, "ES_es.utf8", "Spanish"},
        {{{"LANG", "en_GB.UTF-8"}}, "en_GB.UTF-8", "English"},
        {{{"LANG", "fr_FR.UTF-8"}}, "fr_FR.UTF-8", "English"}, // no French texts
        {{{"LANG", "C"}}, "C", "English"},
        {{{"LANG", "POSIX"}}, "POSIX", "English"},
        {{{"LANG", "C.UTF-8"}}, "C.UTF-8", "English"},
        {{{"LANG", "esperanto"}}, "esperanto", "English"},
        {{{"LANG", "spanish"}}, "spanish", "Spanish"}, // a language's name names it too
        {{}, "", "English"},
        // LC_ALL before LC_MESSAGES before LANG; an empty variable counts as not set.
        {{{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "en_US.UTF-8"}},
         "es_ES.UTF-8",
         "Spanish"},
        {{{"LC_ALL", "C"}, {"LANG", "es_ES.UTF-8"}}, "C", "English"},
        {{{"LC_MESSAGES", "es_AR.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "es_AR.UTF-8", "Spanish"},
        {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "es_ES.UTF-8"}}, "en_US.UTF-8", "English"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "es_CL.UTF-8"}}, "es_CL.UTF-8", "Spanish"},
        {{{"LC_CTYPE", "es_ES.UTF-8"}, {"LANGUAGE", "es"}}, "", "English"}, // neither names messages
    };
    for (const auto& c : cases) {
        // An unset variable gives nullptr and a set but empty one gives "", so both forms reach
        // MessagesLocale. The returned pointer refers to a string inside the row, which outlives
        // the call.
        std::string locale = MessagesLocale([&](const char* name) -> const char* {
            auto it = c.Environment.find(name);
            return it == c.Environment.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(locale, c.Locale);
        EXPECT_EQ(texts.LanguageForLocale(locale), c.Language) << locale;
    }
    // With no lookup function at all the result is the same as with no variables set.
    EXPECT_EQ(MessagesLocale(nullptr), "");
}

// FindLanguage is stricter than LanguageForLocale: "es_ES" leads to Spanish there but to "" here,
// and an unknown word gives "" instead of falling back to English. Prefixes such as "span" do not
// match.
TEST_F(ShippedTexts, ALanguageIsNamedByItsNameOrCodeInAnyCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"spanish", "Spanish"},
        {"Spanish", "Spanish"},
        {"SPANISH", "Spanish"},
        {"es", "Spanish"},
        {"ES", "Spanish"},
        {"spa", "Spanish"},
        {"english", "English"},
        {"en", "English"},
        {"eng", "English"},
        {"french", ""},
        {"fr", ""},
        {"", ""},
        {"es_ES", ""},
        {"span", ""},
    };
    for (const auto& [word, language] : cases)
        EXPECT_EQ(texts.FindLanguage(word), language) << word;
}

TEST_F(ShippedTexts, SwitchingTellsTheListenersOnce) {
    int changes = 0;
    // The listener holds a reference to a local while texts belongs to the fixture and outlives
    // it, so no language switch may follow the end of this body.
    texts.OnLanguageChanged.Subscribe([&] { ++changes; });
    EXPECT_TRUE(texts.SetLanguage(texts.FindLanguage("es")));
    EXPECT_EQ(texts.ThreeLetterLanguageCode(), "spa");
    EXPECT_EQ(texts.GetTranslation("LoginView Title"), "Iniciar sesión");
    // "SPA" resolves to the language already set by "es". The call still returns true but must not
    // notify again, which keeps the count at 1.
    EXPECT_TRUE(texts.SetLanguage(texts.FindLanguage("SPA")));
    EXPECT_EQ(changes, 1);
}

} // namespace
