// The game opened as a mini-app of the signed-in app, under the main scene's overlay.
#include "game/view/AlertView.h"
#include "game/view/GameController.h"
#include "game/view/RarorAzeDirurScene.h"
#include "game/view/Settings.h"
#include "mainview/MainViewEnums.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Graphic.h"
#include "tests/game_view/GameLayout.h"
#include "tests/mainview/MainSceneWorld.h"

#include <optional>

namespace Zorva::Testing {
namespace {

constexpr int GameId = int(MiniAppId::RarorAzeDirur);

class GameAsMiniApp : public MainSceneWorld {
protected:
    void SetUp() override {
        MainSceneWorld::SetUp();
        Kolvar::RegisterRarorAzeDirurScene(runtime.Scenes(), ZORVA_GAME_SOUNDS_DIR);
        GoHome();
        controller->RegisterApp(Kolvar::RarorAzeDirurSceneName, GameId, "Kolvar");
        controller->LoadMiniApp(GameId, std::nullopt);
        ASSERT_TRUE(RunUntil([this] {
            return runtime.Scenes().IsLoaded(Kolvar::RarorAzeDirurSceneName) && !controller->IsInTransition();
        }));
        runtime.Advance(0.5); // the cover lifts
        game = Object("Game").GetComponent<Kolvar::GameController>();
        ASSERT_TRUE(game && game->GetGame());
    }
    void TearDown() override { MainSceneWorld::TearDown(); }
    // The part of the screen below the overlay's top bar.
    Rect FreeArea() { return {0, 0, 1080, Object("TabBar").Transform().WorldRect().y}; }

    Kolvar::GameController* game = nullptr;
};

TEST_F(GameAsMiniApp, ThePauseButtonCanBeTappedUnderTheOverlay) {
    ASSERT_TRUE(Shown("TabBar"));
    ASSERT_TRUE(Shown("CloseMiniAppButton"));
    ASSERT_TRUE(Tap("PauseButton"));
    EXPECT_FALSE(game->GetGame()->IsPlaying());
    ASSERT_TRUE(Shown("Alert"));
    EXPECT_EQ(game->alertView->titleText->GetText(), "GAME PAUSED");
    // The alert's buttons too, and the game goes on.
    ASSERT_TRUE(Tap("Alert/Buttons/RESUME"));
    EXPECT_FALSE(Shown("Alert"));
    EXPECT_TRUE(game->GetGame()->IsPlaying());
    // The overlay's own close button still closes the mini-app.
    ASSERT_TRUE(Tap("CloseMiniAppButton"));
    ASSERT_TRUE(RunUntil([this] { return !runtime.Scenes().IsLoaded(Kolvar::RarorAzeDirurSceneName); }));
}

TEST_F(GameAsMiniApp, TheGameKeepsToTheAreaTheBarLeavesFreeAndTakesTheScreenWithoutIt) {
    const Rect free = FreeArea();
    ASSERT_LT(free.height, 1920);
    for (const char* canvas : {"Game", "Alert", "Settings"})
        EXPECT_EQ(Object(canvas).Transform().WorldRect(), free) << canvas;
    Kolvar::Testing::ExpectPartsApartAndInside(runtime.Scenes(), free);
    // The score shows: nothing of the overlay lies over it.
    for (const char* part : {"Score", "ScoreCaption"}) {
        Graphic* hit = events.Raycast(Object(part).Transform().WorldRect().Center());
        EXPECT_TRUE(!hit || !hit->Owner().IsChildOf(Object("Overlay"))) << part << " is under the overlay";
    }

    // Without the bar the game has the whole screen, and gets the area back when the bar returns.
    controller->OnActivateDeactivateOverlayTabsEvent.Raise(0);
    EXPECT_EQ(Object("Game").Transform().WorldRect(), (Rect{0, 0, 1080, 1920}));
    controller->OnActivateDeactivateOverlayTabsEvent.Raise(1);
    EXPECT_EQ(Object("Game").Transform().WorldRect(), free);
}

} // namespace
} // namespace Zorva::Testing
