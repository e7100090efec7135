// Texts on screen follow the language: terms, and messages composed from terms and values.
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/i18n/Localisation.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

#include <gtest/gtest.h>

using namespace Zorva;

namespace {

// Uses two small tables written here, so these tests do not depend on the wording of shipped
// texts.
struct LocalizedTextFixture : ::testing::Test {
    Runtime runtime;
    Localisation texts;
    Text* text = nullptr;

    void SetUp() override {
        texts.AddTerms("English", {{"Greeting", "Hello, {Name}!"}, {"Hint", "Tap below."}});
        texts.AddTerms("Spanish", {{"Greeting", "¡Hola, {Name}!"}, {"Hint", "Toque abajo."}});
        Localisation::SetCurrent(&texts);
        text = &Ui::MakeText(runtime.CreateObject("Label"), "", 40, Color::Black());
    }
    // The current Localisation is shared global state and points at a fixture member, so it must
    // be cleared before that member is destroyed.
    void TearDown() override { Localisation::SetCurrent(nullptr); }
};

TEST_F(LocalizedTextFixture, ATermAndAComposedTextFollowTheLanguageAtOnce) {
    LocalizedText::ShowTerm(*text, "Hint");
    EXPECT_EQ(text->GetText(), "Tap below."); // not a frame late
    runtime.Step(1.0 / 60);
    // No Step follows the switch, so the new text must be in place when SetLanguage returns.
    texts.SetLanguage("Spanish");
    EXPECT_EQ(text->GetText(), "Toque abajo.");

    // The function runs again after a switch, so it must fetch the term each time instead of
    // capturing a finished text. The 6 is the length of "{Name}"; a term without that placeholder
    // would make replace throw.
    LocalizedText::ShowComposed(*text, [] {
        std::string greeting = Localisation::Current()->GetTranslation("Greeting");
        return greeting.replace(greeting.find("{Name}"), 6, "Ana");
    });
    EXPECT_EQ(text->GetText(), "¡Hola, Ana!");
    texts.SetLanguage("English");
    EXPECT_EQ(text->GetText(), "Hello, Ana!");
}

TEST_F(LocalizedTextFixture, APlainTextStopsFollowing) {
    LocalizedText::ShowTerm(*text, "Hint");
    runtime.Step(1.0 / 60);
    // If the term were still attached, the switch below would bring back "Toque abajo.".
    LocalizedText::ShowPlain(*text, "");
    texts.SetLanguage("Spanish");
    EXPECT_EQ(text->GetText(), "");
}

TEST_F(LocalizedTextFixture, AnInactiveTextCatchesUpWhenItFirstShows) {
    text->Owner().SetActive(false);
    LocalizedText::ShowTerm(*text, "Hint");
    texts.SetLanguage("Spanish");
    text->Owner().SetActive(true);
    // Catching up is only required after one frame; the later switch to English must show at once.
    runtime.Step(1.0 / 60);
    EXPECT_EQ(text->GetText(), "Toque abajo.");
    texts.SetLanguage("English");
    EXPECT_EQ(text->GetText(), "Tap below.");
}

} // namespace
