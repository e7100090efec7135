#pragma once

#include "game/rules/Board.h"
#include "game/rules/IPlayerInput.h"
#include "game/rules/Level.h"
#include "game/rules/PlayerAction.h"
#include "game/rules/Score.h"
#include "platform/base/Event.h"

#include <optional>

namespace Kolvar {

// The game loop: steps the falling piece by time and by the player's actions, scores, levels up and
// ends the game when a new piece has no room. The board and the input must outlive the game.
class Game {
public:
    Game(Board& board, IPlayerInput& input);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Starts a new game on an emptied board. The dealer's bag and a pending action carry over.
    void Start();
    void Pause();
    void Resume();
    // Remembers one action for a later frame; a newer one replaces it.
    void SetNextAction(PlayerAction action);
    // One frame: the input's action, else the remembered action, else the automatic fall.
    void Update(float deltaTime);
    void ResetElapsedTime();

    bool IsPlaying() const { return isPlaying; }
    float ElapsedTime() const { return elapsedTime; }
    std::optional<PlayerAction> NextAction() const { return nextAction; }

    Zorva::Event<> ResumedEvent;
    Zorva::Event<> PausedEvent;
    Zorva::Event<> FinishedEvent;
    Zorva::Event<> PieceMovedEvent;
    Zorva::Event<> PieceRotatedEvent;
    // The input's Cancel is its first handler.
    Zorva::Event<> PieceFinishedFallingEvent;

    Kolvar::Score Score;
    Kolvar::Level Level;

private:
    void AddPiece();
    void HandlePlayerAction(PlayerAction action);
    void PieceFinishedFalling();

    Board& board;
    IPlayerInput& input;
    std::optional<PlayerAction> nextAction;
    float elapsedTime = 0.0f;
    bool isPlaying = false;
};

} // namespace Kolvar
