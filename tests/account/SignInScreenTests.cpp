// The sign-in scene as it is drawn: its texts and the room its messages have.
#include "account/Login.h"
#include "account/LoginScene.h"
#include "core/ApplicationManagerScript.h"
#include "platform/desktop/display/FontCache.h"
#include "platform/desktop/store/SodiumKeyStore.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/fakes/FakeServices.h"
#include "platform/i18n/Localisation.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "tests/support/TestManager.h"

#include <SDL_ttf.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace Zorva;

namespace {

constexpr double Frame = 1.0 / 60.0;

// Declaration order matters here: the runtime must exist before the fakes and the event system
// that are built on it. The key store and the texts stand above it, so they are destroyed after it
// and outlive whatever the runtime still refers to.
struct SignInScreen : ::testing::Test {
    std::unique_ptr<SodiumKeyStore> keys = SodiumKeyStore::WithKeyInMemory();
    Localisation texts;
    Runtime runtime;
    FakeServices& fakes = FakeServices::Install(runtime);
    MemoryKeyValueStore& store = fakes.Store;
    EventSystem events{runtime};

    // The key store and the texts are in place before the sign-in scene loads, so its objects find
    // both when they start.
    void SetUp() override {
        runtime.Services().Register<IKeyStore>(*keys);
        ASSERT_TRUE(
            texts.LoadFolder((std::filesystem::path(ZORVA_SOURCE_DIR) / "assets" / "localisation").string()));
        Localisation::SetCurrent(&texts);
        Testing::CreateTestManager(runtime);
        RegisterLoginScene(runtime.Scenes());
        runtime.Scenes().LoadScene(LoginSceneName, LoadSceneMode::Additive);
        // Loading may take several frames. Ten is the limit, so a scene that never loads fails the
        // check on Login below instead of hanging the test.
        for (int i = 0; i < 10 && !runtime.Scenes().IsLoaded(LoginSceneName); ++i)
            runtime.Step(Frame);
        runtime.Step(Frame);
        ASSERT_NE(Login::Instance(), nullptr);
    }
    // The scenes go while the texts are still current. The pointer is cleared afterwards because
    // the table is a member of this fixture and dies with it.
    void TearDown() override {
        runtime.Scenes().UnloadAll();
        Localisation::SetCurrent(nullptr);
    }
    // Throws on an unknown name, which ends the test with that name in the message, so callers can
    // use the reference without a null check.
    GameObject& Object(const std::string& name) {
        GameObject* object = runtime.Scenes().Find(name);
        if (!object)
            throw std::runtime_error("no object " + name);
        return *object;
    }
    // Every localised text under the object, hidden ones too, as "path: text" where the text is not
    // the translation of its term.
    std::vector<std::string> UntranslatedBelow(const std::string& name) {
        std::vector<LocalizedText*> localized;
        Object(name).GetComponentsInChildren(localized, true);
        std::vector<std::string> wrong;
        for (LocalizedText* l : localized) {
            const std::string shown = l->Owner().GetComponent<Text>()->GetText();
            if (shown != texts.GetTranslation(l->Term))
                wrong.push_back(l->Owner().Path() + ": \"" + shown + "\"");
        }
        // With no localised text at all the list of wrong ones would be empty too, and the caller
        // would pass without having compared anything.
        EXPECT_GT(localized.size(), 0u) << name;
        return wrong;
    }
};

TEST_F(SignInScreen, PanelsShownLaterHaveTheirTextsTheFrameTheyFirstShow) {
    // If a panel were already active, the test would no longer cover the first time it shows.
    ASSERT_FALSE(Object("CodePanel").ActiveInHierarchy());
    ASSERT_FALSE(Object("DestinationsPanel").ActiveInHierarchy());
    ASSERT_FALSE(Object("LoadingPanel").ActiveInHierarchy());
    // Shown now, drawn at the end of this frame: nothing waits for a later frame to fill in.
    Login::Instance()->OnShowCodeEntrySection();
    Login::Instance()->OnShowHideLoadingPanel(1);
    Object("DestinationsPanel").SetActive(true);
    for (const char* panel : {"CodePanel", "DestinationsPanel", "LoadingPanel", "LoginCanvas"})
        EXPECT_EQ(UntranslatedBelow(panel), std::vector<std::string>{}) << panel;
    // A fixed sentence, because the comparison above takes both sides from the running app and
    // would also hold if both were wrong in the same way.
    EXPECT_EQ(Object("LoginCanvas/CodePanel/Heading").GetComponent<Text>()->GetText(), "Enter your code");
}

TEST_F(SignInScreen, TheVerifyAnswerHasRoomForTwoLinesAboveTheSignInButton) {
    Login::Instance()->OnShowCodeEntrySection();
    const Rect box = Object("LoginCanvas/CodePanel/CodeMessage/Text").Transform().WorldRect();
    const Rect button = Object("LoginCanvas/CodePanel/SubmitCodeButton").Transform().WorldRect();
    const Rect panel = Object("LoginCanvas/CodePanel").Transform().WorldRect();
    // Here y grows upwards and a Rect starts at its lower edge, so the bottom of the message box
    // must lie at or above the top of the button.
    EXPECT_GE(box.y, button.y + button.height) << "the message runs into the button";
    EXPECT_GE(button.y, panel.y) << "the button leaves its card";

    // Every verify answer text of every table, drawn as the renderer draws it on a 1080 x 1920
    // screen (wrapped at the box's width), fits the box.
    const Text& message = *Object("LoginCanvas/CodePanel/CodeMessage/Text").GetComponent<Text>();
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    {
        // The inner block closes the cached fonts before TTF_Quit runs, as a font must not be
        // closed after the library has shut down.
        FontCache fonts;
        TTF_Font* font = fonts.Get(message.GetFamily(), message.GetWeight(), int(message.GetFontSize()));
        ASSERT_NE(font, nullptr);
        // The line skip is the distance from one line to the next, so a skip of 40 would need a
        // box at least 80 high.
        EXPECT_LE(2 * TTF_FontLineSkip(font), box.height);
        const auto folder = std::filesystem::path(ZORVA_SOURCE_DIR) / "assets" / "localisation";
        int checked = 0;
        for (const char* table : {"English.json", "Spanish.json"}) {
            std::ifstream in(folder / table);
            const nlohmann::json terms = nlohmann::json::parse(in);
            for (const auto& [term, text] : terms.items()) {
                // Searching backwards from position 0 can only match at the start, which makes
                // this a prefix test. All other terms are passed over.
                if (term.rfind("LoginView SubmitCode RC", 0) != 0)
                    continue;
                // The wrapped surface grows taller with each line, so its height is the room the
                // text needs. The caller owns the surface and frees it below.
                SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(
                    font, text.get<std::string>().c_str(), SDL_Color{255, 255, 255, 255}, Uint32(box.width));
                ASSERT_NE(drawn, nullptr) << term;
                EXPECT_LE(drawn->h, box.height) << table << " " << term << " takes " << drawn->h;
                SDL_FreeSurface(drawn);
                ++checked;
            }
        }
        // Counted over both tables together, so a renamed prefix that matches no term fails here
        // instead of passing with nothing drawn.
        EXPECT_GE(checked, 10);
    }
    TTF_Quit();
}

} // namespace
