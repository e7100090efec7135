/*
 * Plays the game's scene as a user would, by tapping named objects, pressing keys and moving a
 * pointer, then checks what came of it. Results are read from several places: the game and board
 * model, the active state and text of scene objects, the recorded sounds and the key-value store.
 * Raw pointer and key input is queued first and takes effect in the next Step, so tests that care
 * about a single frame queue input and step by hand, while Tap and Key serve where the frame does
 * not matter. Sound checks clear the recording just before the actions they judge, because it
 * otherwise still holds the sounds of the setup.
 */
#include "GameLayout.h"
#include "GameSceneFixture.h"
#include "game/view/ScoreFormat.h"
#include "platform/base/Log.h"
#include "platform/ui/Toggle.h"

#include <algorithm>
#include <gmock/gmock.h>

using namespace Kolvar;
using namespace Kolvar::Testing;
using ::testing::ElementsAre;
using Zorva::KeyCode;

namespace {

TEST_F(GameScene, NamesTheElementsThatAutomationAddresses) {
    for (const char* name : {"Board", "NextPiece", "Score", "Level", "PauseButton", "Alert", "Settings",
                             "MusicToggle", "ScreenButtonsToggle", "CloseButton", "ButtonPanel", "LeftButton",
                             "RightButton", "DownButton", "FallButton", "RotateButton"})
        EXPECT_NE(runtime.Scenes().Find(name), nullptr) << name;
    // The alert's buttons are looked up once the game is paused, by a path from the alert down,
    // and their object names are the captions shown on them.
    Tap("PauseButton");
    for (const char* path : {"Alert/Buttons/RESUME", "Alert/Buttons/NEW GAME", "Alert/Buttons/SETTINGS"})
        EXPECT_NE(runtime.Scenes().Find(path), nullptr) << path;
}

TEST_F(GameScene, LaysTheWellOutLargeAndCentredWithNothingOverlappingIt) {
    const Zorva::Rect board = Object("Board").Transform().WorldRect();
    EXPECT_FLOAT_EQ(board.Center().x, 540);
    // The well is 10 columns by 20 rows, so a height of twice the width is what makes its cells
    // square.
    EXPECT_FLOAT_EQ(board.width * 2, board.height);
    EXPECT_GE(board.height, 1200);
    // Alone (no overlay), the whole screen is the game's.
    EXPECT_EQ(Object("Game").Transform().WorldRect(), (Zorva::Rect{0, 0, 1080, 1920}));
    ExpectPartsApartAndInside(runtime.Scenes(), {0, 0, 1080, 1920});
}

TEST_F(GameScene, ShowsTheScorePaddedToNineDigitsAndTheLevel) {
    EXPECT_EQ(TextOf("Score"), "000000000");
    // The model is written directly, past the game's own scoring, and the labels are read only
    // after a frame has let the views pick up the new values.
    TheGame().Score.Value = 1234;
    TheGame().Level.Lines = 23;
    Step();
    EXPECT_EQ(TextOf("Score"), "000001234");
    EXPECT_EQ(TextOf("LevelNumber"), "3");
    EXPECT_EQ(TextOf("LinesNumber"), "23");
}

TEST_F(GameScene, ScreenButtonsSwitchHidesThePanelAndHandsTheBoardToGesturesAtOnce) {
    TouchInput& touch = controller->boardView->GetTouchInput();
    int moves = 0;
    TheGame().PieceMovedEvent.Subscribe([&moves] { ++moves; });
    const Zorva::Vector2 from = Centre("Board");
    // One finger drags from the board's centre to the right in six moves of 15 units, a frame
    // apart, reaching 90 units before it lifts. Each move gets its own Step so that the gesture is
    // seen as a gradual drag and not as one jump.
    auto swipeRight = [&] {
        runtime.GetInput().PointerDown(0, from);
        Step();
        for (int i = 1; i <= 6; ++i) {
            runtime.GetInput().PointerMove(0, from + Zorva::Vector2{15.0f * static_cast<float>(i), 0});
            Step();
        }
        runtime.GetInput().PointerUp(0, from + Zorva::Vector2{90, 0});
        Step();
    };

    // Buttons on (nothing stored): the panel shows and a swipe on the board does nothing.
    EXPECT_TRUE(IsActive("ButtonPanel"));
    EXPECT_FALSE(touch.Enabled());
    swipeRight();
    EXPECT_EQ(moves, 0);

    Tap("PauseButton");
    Tap("Alert/Buttons/SETTINGS");
    // A hard assertion, since every check below depends on the settings being open for the next
    // tap.
    ASSERT_TRUE(IsActive("ScreenButtonsToggle"));
    Tap("ScreenButtonsToggle");
    EXPECT_FALSE(IsActive("ButtonPanel")); // at once, with the panel still open
    EXPECT_TRUE(touch.Enabled());
    EXPECT_EQ(store.Get(Settings::ScreenButtonsEnabledKey), "0");
    EXPECT_THAT(audio.OneShotNames(), ::testing::Contains("pause")); // the toggle-off click

    // Both overlays have to go before the swipe: the settings cover the alert, and until RESUME
    // the game is paused and no piece would move.
    Tap("CloseButton");
    Tap("Alert/Buttons/RESUME");
    swipeRight();
    EXPECT_EQ(moves, 1); // 90 units is one cell of 60 and a half
    EXPECT_FLOAT_EQ(touch.blockSize, 60);

    // The way back is tested as well: switching on again must restore the panel, take the board
    // away from gestures and store the new value.
    Tap("PauseButton");
    Tap("Alert/Buttons/SETTINGS");
    Tap("ScreenButtonsToggle");
    EXPECT_TRUE(IsActive("ButtonPanel"));
    EXPECT_FALSE(touch.Enabled());
    EXPECT_EQ(store.Get(Settings::ScreenButtonsEnabledKey), "1");
}

TEST_F(GameScene, ClosingTheSettingsBringsThePauseAlertBack) {
    Tap("PauseButton");
    EXPECT_FALSE(TheGame().IsPlaying());
    EXPECT_TRUE(IsActive("Alert"));
    EXPECT_EQ(TextOf("Alert/Title"), "GAME PAUSED");
    EXPECT_THAT(AlertButtons(), ElementsAre("RESUME", "NEW GAME", "SETTINGS"));

    // Clearing here drops the sound of the pause press, so the list checked further down holds
    // just the presses of SETTINGS and CLOSE.
    audio.Clear();
    Tap("Alert/Buttons/SETTINGS");
    EXPECT_FALSE(IsActive("Alert"));
    EXPECT_TRUE(IsActive("Settings"));
    EXPECT_EQ(TextOf("Settings/Title"), "SETTINGS");
    EXPECT_EQ(TextOf("MusicLabel"), "MUSIC");
    EXPECT_EQ(TextOf("ScreenButtonsLabel"), "SCREEN BUTTONS");
    EXPECT_EQ(TextOf("CloseButton"), "CLOSE");

    Tap("CloseButton");
    EXPECT_FALSE(IsActive("Settings"));
    EXPECT_TRUE(IsActive("Alert"));
    EXPECT_EQ(TextOf("Alert/Title"), "GAME PAUSED");
    EXPECT_THAT(AlertButtons(), ElementsAre("RESUME", "NEW GAME", "SETTINGS"));
    Step(); // the buttons of the first showing are gone at the end of the frame
    // Each showing makes three buttons of its own, so old ones left behind would bring the count
    // to six.
    EXPECT_EQ(Object("Alert/Buttons").ChildCount(), 3u);
    // Each press clicked as the finger went down: SETTINGS and CLOSE both sound like resuming.
    EXPECT_THAT(audio.OneShotNames(), ElementsAre("resume", "resume"));
    EXPECT_FALSE(TheGame().IsPlaying());

    Tap("Alert/Buttons/RESUME");
    EXPECT_TRUE(TheGame().IsPlaying());
    EXPECT_FALSE(IsActive("Alert"));
}

TEST_F(GameScene, NewGameFromThePauseAlertStartsOver) {
    // A hard drop earns points first; without a score above zero the reset to zero below would
    // prove nothing.
    Key(KeyCode::Space);
    ASSERT_GT(TheGame().Score.Value, 0);
    Tap("PauseButton");
    audio.Clear();
    Tap("Alert/Buttons/NEW GAME");
    EXPECT_THAT(audio.OneShotNames(), ElementsAre("new-game"));
    EXPECT_TRUE(TheGame().IsPlaying());
    EXPECT_EQ(TheGame().Score.Value, 0);
    // Four blocks are the new falling piece alone. Had the dropped piece survived the restart
    // there would be eight.
    EXPECT_EQ(TheBoard().Blocks.size(), 4u);
    EXPECT_FALSE(IsActive("Alert"));
}

TEST_F(GameScene, GameOverShowsTheFinishedAlertAndPlayAgainStartsANewGame) {
    // Pieces are dropped on one another until the stack ends the game. The limit of 200 turns a
    // game that never ends into a failed assertion instead of an endless loop.
    for (int i = 0; i < 200 && TheGame().IsPlaying(); ++i)
        Key(KeyCode::Space);
    ASSERT_FALSE(TheGame().IsPlaying());
    EXPECT_TRUE(IsActive("Alert"));
    EXPECT_EQ(TextOf("Alert/Title"), "GAME FINISHED");
    EXPECT_THAT(AlertButtons(), ElementsAre("PLAY AGAIN"));

    audio.Clear();
    // The tap is split into press and release because the two do different things here. The
    // position is read once, so both land on the same point.
    const Zorva::Vector2 at = Centre("Alert/Buttons/PLAY AGAIN");
    runtime.GetInput().PointerDown(0, at);
    Step();
    EXPECT_THAT(audio.OneShotNames(), ElementsAre("new-game")); // on the press
    EXPECT_FALSE(TheGame().IsPlaying());                        // the game starts on the release
    runtime.GetInput().PointerUp(0, at);
    Step();
    EXPECT_TRUE(TheGame().IsPlaying());
    EXPECT_EQ(TheGame().Score.Value, 0);
    EXPECT_EQ(TheBoard().Blocks.size(), 4u);
    EXPECT_FALSE(IsActive("Alert"));
}

TEST_F(GameScene, PieceSoundsFollowMovesTurnsAndDrops) {
    // The expected sounds include a rotation, so the piece in play must be one that can turn. The
    // recording is cleared afterwards because getting such a piece may take drops that sound too.
    DropUntilTurningPiece();
    audio.Clear();
    Key(KeyCode::LeftArrow);
    Key(KeyCode::UpArrow);
    Key(KeyCode::DownArrow);
    Key(KeyCode::Space);
    EXPECT_THAT(audio.OneShotNames(), ElementsAre("piece-move", "piece-rotate", "piece-move", "piece-drop"));
    for (const auto& play : audio.Plays())
        EXPECT_FLOAT_EQ(play.Volume, AudioPlayer::Volume);

    // The on-screen keys sound the same; a move against the wall is silent.
    DropUntilTurningPiece();
    audio.Clear();
    Tap("RightButton");
    Tap("RotateButton");
    Tap("FallButton");
    EXPECT_THAT(audio.OneShotNames(), ElementsAre("piece-move", "piece-rotate", "piece-drop"));
    audio.Clear();
    // Eight presses cannot all move a piece whose leftmost block starts left of column 8. From
    // column 3, for example, three presses would move it and five would be silent, so the count
    // has to stay below eight.
    for (int i = 0; i < 8; ++i)
        Key(KeyCode::LeftArrow);
    const auto names = audio.OneShotNames();
    EXPECT_LT(std::count(names.begin(), names.end(), "piece-move"), 8);
}

TEST_F(GameScene, AKeyWinsOverAnOnScreenButtonInTheSameFrameAndTheButtonActsNext) {
    // The column of the first block stands for the whole piece, since a sideways move shifts its
    // four blocks alike.
    const int column = PiecePositions().front().Column;
    // Key and button are both pending when the frame runs, and they pull in opposite directions.
    // Starting from column 4, the key wins and gives 3; the button's push is kept, not dropped,
    // and brings the piece back to 4 in the next frame, even though the finger lifts in that same
    // frame.
    runtime.GetInput().PressKey(KeyCode::LeftArrow);
    runtime.GetInput().PointerDown(0, Centre("RightButton"));
    Step();
    EXPECT_EQ(PiecePositions().front().Column, column - 1);
    runtime.GetInput().ReleaseKey(KeyCode::LeftArrow);
    runtime.GetInput().PointerUp(0, Centre("RightButton"));
    Step();
    EXPECT_EQ(PiecePositions().front().Column, column);
}

TEST_F(GameScene, HoldingAnOnScreenMoveKeyRepeatsIt) {
    const int column = PiecePositions().front().Column;
    runtime.GetInput().PointerDown(0, Centre("LeftButton"));
    Step();
    EXPECT_EQ(PiecePositions().front().Column, column - 1);
    // A second repeat would be due only at 0.25 s, so 0.2 s in small frames catches exactly one.
    runtime.Advance(0.2, 0.01); // the first repeat at 0.18 s
    EXPECT_EQ(PiecePositions().front().Column, column - 2);
    runtime.GetInput().PointerUp(0, Centre("LeftButton"));
    Step();
    // Long enough for several more repeats if the release had not ended the hold.
    runtime.Advance(0.3, 0.01);
    EXPECT_EQ(PiecePositions().front().Column, column - 2);
}

TEST_F(GameScene, BoardRedrawsOnlyWhenTheBoardOrTheViewSizeChanges) {
    // Render counts are compared with a baseline taken here, so the test does not depend on how
    // many draws loading needed.
    BoardView& view = *controller->boardView;
    const int drawn = view.RenderCount();
    EXPECT_GE(drawn, 1);
    Step(10); // well under the first automatic fall
    EXPECT_EQ(view.RenderCount(), drawn);
    EXPECT_FALSE(view.NeedsRender());

    Key(KeyCode::LeftArrow);
    // The move shifts both the piece and its shadow, yet must cost a single redraw.
    EXPECT_EQ(view.RenderCount(), drawn + 1);

    // The drawing: the shadow's four cells behind, every block of the board in front, each at the
    // centre of its cell measured from the well's lower-left corner.
    const BlockViewPool& pool = *view.Pool();
    EXPECT_EQ(pool.Size(), 10u * 20u + 10u);
    // The falling piece is part of the board's blocks, so a board holding just that piece shows 4
    // + 4 = 8 views.
    ASSERT_EQ(pool.ActiveCount(), 4u + TheBoard().Blocks.size());
    const auto shadow = TheBoard().GetPieceShadow();
    for (std::size_t i = 0; i < 4; ++i) {
        const Zorva::Vector3 p = pool.At(i)->Position();
        // Positions are relative to the centre of the 600 by 1200 view, hence the 300 and 600
        // taken off. Column 0 gives 0 + 30 - 300 = -270 and column 9 gives 540 + 30 - 300 = 270;
        // row 0 gives -570.
        EXPECT_FLOAT_EQ(p.x, 60.0f * static_cast<float>(shadow[i].Column) + 30 - 300);
        EXPECT_FLOAT_EQ(p.y, 60.0f * static_cast<float>(shadow[i].Row) + 30 - 600);
        EXPECT_FLOAT_EQ(p.z, static_cast<float>(BoardView::Layer::PieceShadow));
        EXPECT_EQ(pool.At(i)->Sprite(), view.shadowBlockSprite);
    }
    for (std::size_t i = 0; i < TheBoard().Blocks.size(); ++i) {
        const auto& block = *TheBoard().Blocks[i];
        // Views are handed out in drawing order: the shadow takes the first four, so block i of
        // the board is view 4 + i.
        const BlockView& drawnBlock = *pool.At(4 + i);
        EXPECT_FLOAT_EQ(drawnBlock.Position().x,
                        60.0f * static_cast<float>(block.Position.Column) + 30 - 300);
        EXPECT_FLOAT_EQ(drawnBlock.Position().y, 60.0f * static_cast<float>(block.Position.Row) + 30 - 600);
        EXPECT_FLOAT_EQ(drawnBlock.Position().z, static_cast<float>(BoardView::Layer::Blocks));
        EXPECT_FLOAT_EQ(drawnBlock.Size(), 60);
        // The sprite list is indexed by the numeric value of the piece type, so the order of the
        // two must stay in step.
        EXPECT_EQ(drawnBlock.Sprite(), view.blockSprites[static_cast<std::size_t>(block.Type)]);
    }

    // Against the wall nothing moves, so nothing is drawn.
    for (int i = 0; i < 6; ++i)
        Key(KeyCode::LeftArrow);
    // Counted after the six presses, because those that still moved the piece have redrawn the
    // board.
    const int atWall = view.RenderCount();
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(view.RenderCount(), atWall);

    // A new size alone must trigger one redraw at the next frame, with cells of 500 / 10 = 50, and
    // the frames after it must draw nothing more.
    Object("Board").Transform().SetSizeDelta({500, 1000});
    Step();
    EXPECT_EQ(view.RenderCount(), atWall + 1);
    EXPECT_FLOAT_EQ(pool.At(0)->Size(), 50);
    Step(3);
    EXPECT_EQ(view.RenderCount(), atWall + 1);
}

TEST_F(GameScene, PreviewRedrawsOnlyWhenTheNextTypeOrTheViewSizeChanges) {
    PieceView& preview = *controller->nextPieceView;
    EXPECT_EQ(preview.RenderCount(), 1);
    EXPECT_EQ(preview.RenderedPieceType(), TheBoard().nextPiece().Type);
    Step(30);
    EXPECT_EQ(preview.RenderCount(), 1);

    // Guards against a run in which the next type never changes: the loop would then pass without
    // a redraw having been seen.
    bool sawNewType = false;
    for (int i = 0; i < 12 && TheGame().IsPlaying(); ++i) {
        const PieceType before = TheBoard().nextPiece().Type;
        const int count = preview.RenderCount();
        Key(KeyCode::Space);
        const PieceType after = TheBoard().nextPiece().Type;
        // Two equal types in a row leave the picture as it is, so the count rises by one only when
        // the type differs.
        EXPECT_EQ(preview.RenderCount(), count + (after != before ? 1 : 0));
        sawNewType = sawNewType || after != before;
        EXPECT_EQ(preview.RenderedPieceType(), after);
        if (!TheGame().IsPlaying())
            break;
    }
    EXPECT_TRUE(sawNewType);

    // The piece's bounding box is centred on the view's centre, in cells of a quarter of the box.
    const BlockViewPool& pool = *preview.Pool();
    ASSERT_EQ(pool.ActiveCount(), 4u);
    // The extremes start far outside the view so that the first block replaces them all.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (std::size_t i = 0; i < 4; ++i) {
        const BlockView& block = *pool.At(i);
        EXPECT_FLOAT_EQ(block.Size(), 136.0f / 4);
        minX = std::min(minX, block.Position().x - block.Size() / 2);
        maxX = std::max(maxX, block.Position().x + block.Size() / 2);
        minY = std::min(minY, block.Position().y - block.Size() / 2);
        maxY = std::max(maxY, block.Position().y + block.Size() / 2);
    }
    // A box centred on zero has opposite edges that cancel out. A piece four cells of 34 wide, for
    // example, spans -68 to 68.
    EXPECT_NEAR(minX + maxX, 0, 1e-3);
    EXPECT_NEAR(minY + maxY, 0, 1e-3);

    const int count = preview.RenderCount();
    // The shorter side sets the cell: 120 / 4 = 30, where 200 / 4 = 50 would make a four-high
    // piece overflow the box.
    Object("NextPiece").Transform().SetSizeDelta({200, 120});
    Step();
    EXPECT_EQ(preview.RenderCount(), count + 1);
    EXPECT_FLOAT_EQ(pool.At(0)->Size(), 30);
    Step(3);
    EXPECT_EQ(preview.RenderCount(), count + 1);
}

} // namespace

namespace {

// Stores both switches as off in BeforeLoad, so the scene starts from them instead of being
// switched while it runs.
class GameSceneWithBothSwitchesOff : public GameScene {
protected:
    void BeforeLoad() override {
        store.Set(Settings::MusicEnabledKey, "0");
        store.Set(Settings::ScreenButtonsEnabledKey, "2"); // not 1, so off
    }
};

TEST_F(GameSceneWithBothSwitchesOff, StartsAsStoredAndTheSwitchesShowIt) {
    EXPECT_FALSE(IsActive("ButtonPanel"));
    // The hint is the counterpart of the button panel: one is shown exactly where these tests
    // expect the other to be hidden.
    EXPECT_TRUE(IsActive("GestureHint"));
    EXPECT_TRUE(controller->boardView->GetTouchInput().Enabled());
    EXPECT_FALSE(audio.Music());

    Tap("PauseButton");
    Tap("Alert/Buttons/SETTINGS");
    EXPECT_FALSE(Object("MusicToggle").GetComponent<Zorva::Toggle>()->IsOn());
    EXPECT_FALSE(Object("ScreenButtonsToggle").GetComponent<Zorva::Toggle>()->IsOn());

    audio.Clear();
    Tap("MusicToggle");
    EXPECT_EQ(store.Get(Settings::MusicEnabledKey), "1");
    // Asserted because the next line dereferences the music.
    ASSERT_TRUE(audio.Music());
    EXPECT_EQ(audio.Music()->Name(), "music");
    EXPECT_THAT(audio.OneShotNames(), ElementsAre("resume")); // the toggle-on click
    Tap("MusicToggle");
    EXPECT_FALSE(audio.Music());
    EXPECT_EQ(store.Get(Settings::MusicEnabledKey), "0");
}

TEST_F(GameScene, PlaysTheLoopingTuneWhenNothingIsStored) {
    ASSERT_TRUE(audio.Music());
    EXPECT_EQ(audio.Music()->Name(), "music");
    // The tune must be the first sound recorded, so anything played before it at startup would
    // break this check.
    EXPECT_TRUE(audio.Plays().front().Loop);
    EXPECT_TRUE(IsActive("ButtonPanel"));
    EXPECT_FALSE(IsActive("GestureHint"));
}

TEST(GameSceneWiring, ARuntimeWithoutServicesNamesWhatTheSceneMisses) {
    // Created before the runtime, so that it captures from the start and outlives everything that
    // might log.
    Zorva::LogCapture log;
    Zorva::Runtime runtime;
    RegisterRarorAzeDirurScene(runtime.Scenes(), ZORVA_GAME_SOUNDS_DIR);
    runtime.Scenes().LoadScene(RarorAzeDirurSceneName);
    for (int i = 0; i < 10; ++i)
        runtime.Step(Frame);
    // The scene has to get through its frames without an exception escaping, and the log must name
    // each missing service by its full type.
    EXPECT_TRUE(log.Contains("no platform service Zorva::IAudioOutput is registered with the runtime"));
    EXPECT_TRUE(log.Contains("no platform service Zorva::IKeyValueStore is registered with the runtime"));
}

} // namespace
