/*
 * Runs the game one Update at a time, where a player's action takes the place of the timed fall. A
 * piece that can go no lower passes through PieceFinishedFalling, which clears rows, updates score
 * and level and adds the next piece; the game ends there if that piece collides.
 */
#include "game/rules/Game.h"

namespace Kolvar {

Game::Game(Board& board, IPlayerInput& input) : board(board), input(input) {
    // Keeps a key or finger still held at landing from driving the next piece.
    PieceFinishedFallingEvent.Subscribe([this] { this->input.Cancel(); });
}

void Game::Start() {
    isPlaying = true;
    ResumedEvent.Raise();
    elapsedTime = 0.0f;
    Score = Kolvar::Score();
    Level = Kolvar::Level();
    board.RemoveAllBlocks();
    AddPiece();
}

void Game::Pause() {
    isPlaying = false;
    PausedEvent.Raise();
}

void Game::Resume() {
    isPlaying = true;
    ResumedEvent.Raise();
}

void Game::SetNextAction(PlayerAction action) {
    nextAction = action;
}

void Game::ResetElapsedTime() {
    elapsedTime = 0.0f;
}

void Game::Update(float deltaTime) {
    if (!isPlaying)
        return;
    input.Update();
    // A frame with an action adds nothing to elapsedTime, and a remembered action waits for a
    // frame without one.
    if (auto action = input.GetPlayerAction()) {
        HandlePlayerAction(*action);
        return;
    }
    if (nextAction) {
        // Cleared first, so a handler that remembers a new action keeps it.
        const PlayerAction action = *nextAction;
        nextAction.reset();
        HandlePlayerAction(action);
        return;
    }
    elapsedTime += deltaTime;
    if (elapsedTime >= Level.FallDelay()) {
        if (!board.MovePieceDown())
            PieceFinishedFalling();
        // The excess is dropped: at a delay of 1.0, reaching 1.25 gives one step and starts again
        // from 0.
        elapsedTime = 0.0f;
    }
}

void Game::AddPiece() {
    board.AddPiece();
    if (board.HasCollisions()) {
        isPlaying = false;
        PausedEvent.Raise();
        FinishedEvent.Raise();
    }
}

void Game::HandlePlayerAction(PlayerAction action) {
    switch (action) {
    case PlayerAction::MoveLeft:
        if (board.MovePieceLeft())
            PieceMovedEvent.Raise();
        break;
    case PlayerAction::MoveRight:
        if (board.MovePieceRight())
            PieceMovedEvent.Raise();
        break;
    case PlayerAction::MoveDown:
        // Gives the piece a full delay before the next automatic step.
        elapsedTime = 0.0f;
        if (board.MovePieceDown()) {
            Score.PieceMovedDown();
            PieceMovedEvent.Raise();
        } else {
            PieceFinishedFalling();
        }
        break;
    case PlayerAction::Rotate:
        if (board.RotatePiece())
            PieceRotatedEvent.Raise();
        break;
    case PlayerAction::Fall: {
        const int rows = board.FallPiece();
        Score.PieceFinishedFalling(rows);
        elapsedTime = 0.0f;
        PieceFinishedFalling();
        break;
    }
    }
}

void Game::PieceFinishedFalling() {
    // Raised while the landed blocks are still in place, before full rows go.
    PieceFinishedFallingEvent.Raise();
    const int rows = board.RemoveFullRows();
    Score.RowsCleared(rows);
    Level.RowsCleared(rows);
    // Comes last, so the new piece meets the heap with its full rows already cleared.
    AddPiece();
}

} // namespace Kolvar
