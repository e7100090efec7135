#pragma once

#include "game/input/KeyboardInput.h"
#include "game/input/UniversalInput.h"
#include "game/rules/Board.h"
#include "game/rules/Game.h"
#include "game/view/AlertView.h"
#include "game/view/AudioPlayer.h"
#include "game/view/BoardView.h"
#include "game/view/LevelView.h"
#include "game/view/MusicSource.h"
#include "game/view/PieceView.h"
#include "game/view/ScoreView.h"
#include "game/view/SettingsView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>

namespace Kolvar {

// The game scene's controller: makes the board, the input and the game, steps the game every
// frame, hands them to the views, and runs the pause, game-over and settings flow.
class GameController : public Zorva::Component {
public:
    void OnPauseButtonTap();
    void OnMoveLeftButtonTap();
    void OnMoveRightButtonTap();
    void OnMoveDownButtonTap();
    void OnFallButtonTap();
    void OnRotateButtonTap();

    void OnGameFinished();
    void ShowPauseView();
    void ShowSettingsView();
    // Shows the on-screen buttons exactly when they are switched on, lets the board take
    // gestures exactly when they are not, and plays the music exactly when it is on.
    void HandlePlayerSettings();

    // Null before the controller first becomes active.
    Game* GetGame() const { return game.get(); }
    Board* GetBoard() const { return board.get(); }
    const MusicSource* MusicAudioSource() const { return musicAudioSource.get(); }

    Zorva::Ref<BoardView> boardView;
    Zorva::Ref<PieceView> nextPieceView;
    Zorva::Ref<ScoreView> scoreView;
    Zorva::Ref<LevelView> levelView;
    Zorva::Ref<AlertView> alertView;
    Zorva::Ref<SettingsView> settingsView;
    Zorva::Ref<AudioPlayer> audioPlayer;
    // The panel of on-screen buttons.
    Zorva::Ref<Zorva::GameObject> screenButtons;
    // A note on the gestures, shown in the panel's place while the panel is hidden.
    Zorva::Ref<Zorva::GameObject> gestureHint;
    // The looping background tune.
    std::string musicClipPath;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetNextAction(PlayerAction action);

    // Declared so that the game goes before what it refers to.
    std::unique_ptr<Board> board;
    std::unique_ptr<KeyboardInput> keyboardInput;
    std::unique_ptr<UniversalInput> universalInput;
    std::unique_ptr<Game> game;
    std::unique_ptr<MusicSource> musicAudioSource;
};

} // namespace Kolvar
