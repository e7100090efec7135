/*
 * Drives a whole Game with scripted pieces and input and checks score, clock, events and the end
 * of play. Each test calls Begin, which wires every game event to a text entry in one journal
 * shared with the input, so the order between the two can be checked. Frames are then run by
 * Press, which queues an action first, or by Update with a chosen time step. Board positions are
 * read through the first block of the current piece.
 */
#include "GameTestSupport.h"
#include "game/rules/Game.h"
#include "platform/base/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Kolvar;
using namespace Kolvar::Testing;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// A started game on a 10 x 20 board dealing the given shapes, with its events in the journal.
class GameFixture : public ::testing::Test {
protected:
    // Can be called again within a test for a fresh board, input and game.
    void Begin(std::vector<int> shapes) {
        board = std::make_unique<Board>(10, 20, Deal(std::move(shapes)));
        input = std::make_unique<ScriptedInput>(journal);
        game = std::make_unique<Game>(*board, *input);
        game->ResumedEvent.Subscribe([this] { journal.push_back("Resumed"); });
        game->PausedEvent.Subscribe([this] { journal.push_back("Paused"); });
        game->FinishedEvent.Subscribe([this] { journal.push_back("Finished"); });
        game->PieceMovedEvent.Subscribe([this] { journal.push_back("Moved"); });
        game->PieceRotatedEvent.Subscribe([this] { journal.push_back("Rotated"); });
        game->PieceFinishedFallingEvent.Subscribe([this] { journal.push_back("FinishedFalling"); });
        game->Start();
        // Drops whatever starting wrote, so a test sees just its own entries.
        journal.clear();
    }

    // Events only, without the input's per-frame updates.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const auto& entry : journal) {
            if (entry != "input.Update")
                events.push_back(entry);
        }
        return events;
    }

    void Press(PlayerAction action) {
        input->actions.push_back(action);
        game->Update(Frame);
    }

    // Declared first and so destroyed last: the input holds a reference to it and the game's
    // handlers write to it.
    std::vector<std::string> journal;
    std::unique_ptr<Board> board;
    std::unique_ptr<ScriptedInput> input;
    std::unique_ptr<Game> game;
};

TEST_F(GameFixture, HardDropOfAnIOnAnEmptyBoard) {
    Begin({I, O});
    Press(PlayerAction::Fall);
    // The I's lowest block starts in row 16, and a hard drop pays 2 points a row: 16 * 2 = 32.
    EXPECT_EQ(game->Score.Value, 32); // 16 rows
    // The input forgets what it was doing before anyone else hears of the settled piece.
    EXPECT_THAT(Events(), ElementsAre("input.Cancel", "FinishedFalling"));
    EXPECT_EQ(board->CurrentPiece()->Type, PieceType::O);
    EXPECT_EQ(board->Blocks.size(), 8u);
    EXPECT_TRUE(game->IsPlaying());
}

TEST_F(GameFixture, ClearedRowsScoreWithoutLevelMultiplier) {
    const int bonus[] = {0, 100, 300, 500, 800};
    for (int rows = 0; rows <= 4; ++rows) {
        SCOPED_TRACE(rows);
        Begin({I});
        game->Level.Lines = 55; // level 6: the bonus stays the same
        // Full rows below `rows`, the rest of the I's four rows only partly filled; column 5 open.
        for (int row = 0; row < 4; ++row)
            FillRow(*board, row, row < rows ? std::vector<int>{5} : std::vector<int>{5, 6});
        Press(PlayerAction::Fall);
        EXPECT_EQ(game->Score.Value, 32 + bonus[rows]);
        EXPECT_EQ(game->Level.Lines, 55 + rows);
    }
}

TEST_F(GameFixture, SoftStepsScoreAndAutomaticFallDoesNot) {
    Begin({O, O});
    Press(PlayerAction::MoveDown);
    Press(PlayerAction::MoveDown);
    EXPECT_EQ(game->Score.Value, 2);
    EXPECT_THAT(Events(), ElementsAre("Moved", "Moved"));
    EXPECT_EQ(PiecePositions(*board)[0], (Position{16, 4}));

    journal.clear();
    // At level 1 a step takes 1 s, two of these frames, so 34 frames make 17 steps. The last one
    // finds the floor and settles the piece; none of them raises Moved.
    for (int i = 0; i < 34; ++i) // 16 steps to the floor and one that fails
        game->Update(0.5f);
    EXPECT_EQ(game->Score.Value, 2);
    EXPECT_EQ(board->Blocks.size(), 8u);
    EXPECT_THAT(Events(), ElementsAre("input.Cancel", "FinishedFalling"));
}

TEST_F(GameFixture, MoveDownOnTheFloorSettlesThePieceAtOnce) {
    Begin({O, T});
    // Moved on the board itself, past the game, so there is no score or event: the O's lower row
    // goes from 18 to 0.
    ASSERT_TRUE(board->MovePiece(-18, 0));
    game->Update(0.9f);
    Press(PlayerAction::MoveDown);
    EXPECT_EQ(game->Score.Value, 0);
    // Settling discards the 0.9 s already gathered, so the new piece gets its full delay.
    EXPECT_EQ(game->ElapsedTime(), 0.0f);
    EXPECT_EQ(board->CurrentPiece()->Type, PieceType::T);
    EXPECT_THAT(Events(), ElementsAre("input.Cancel", "FinishedFalling"));
}

TEST_F(GameFixture, SidewaysAndRotateRaiseOnlyWhenThePieceChanged) {
    Begin({I});
    ASSERT_TRUE(board->MovePiece(0, 4)); // against the right wall
    // Blocked by the wall, so it must raise nothing; the single Moved below belongs to the step
    // left.
    Press(PlayerAction::MoveRight);
    Press(PlayerAction::MoveLeft);
    Press(PlayerAction::Rotate);
    EXPECT_THAT(Events(), ElementsAre("Moved", "Rotated"));

    Begin({O});
    // An O has nothing to turn, so even with free space around it no event comes.
    Press(PlayerAction::Rotate);
    EXPECT_TRUE(Events().empty());
}

TEST_F(GameFixture, AListenerThatThrowsIsLoggedAndTheOthersStillHear) {
    Begin({T});
    Zorva::LogCapture log;
    int heard = 0;
    game->PieceMovedEvent.Subscribe([] { throw std::runtime_error("view broke"); });
    // Subscribed after the throwing listener, so it is reached only if the exception is caught for
    // each listener on its own.
    game->PieceMovedEvent.Subscribe([&heard] { ++heard; });
    EXPECT_NO_THROW(Press(PlayerAction::MoveLeft));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(log.Count("view broke"), 1u);
    Press(PlayerAction::MoveLeft);
    EXPECT_THAT(Events(), ElementsAre("Moved", "Moved"));
}

TEST_F(GameFixture, AutomaticFallWaitsForTheLevelsDelay) {
    struct Case {
        int Lines;
        float Delta;
        int FramesPerStep;
    };
    // 0.25 s frames: four per step at level 1; at level 10 the delay is just under 0.1 s.
    for (const auto& c : {Case{0, 0.25f, 4}, Case{10, 0.3f, 3}, Case{99, 0.05f, 2}, Case{100, 0.05f, 1}}) {
        SCOPED_TRACE(c.Lines);
        Begin({I});
        game->Level.Lines = c.Lines;
        for (int step = 1; step <= 2; ++step) {
            for (int frame = 1; frame <= c.FramesPerStep; ++frame) {
                game->Update(c.Delta);
                // The first block starts in row 18 and must stay until the last frame of a step:
                // during step 1 it is in 18, then in 17.
                const int expectedRow = frame == c.FramesPerStep ? 18 - step : 19 - step;
                ASSERT_EQ(PiecePositions(*board)[0].Row, expectedRow)
                    << "step " << step << " frame " << frame;
            }
            // The clock returns to zero instead of keeping the excess. Otherwise frames of 0.3 s
            // would carry time over into the next step.
            EXPECT_EQ(game->ElapsedTime(), 0.0f);
        }
    }
}

TEST_F(GameFixture, InputActionWinsAndTheButtonActionWaitsForALaterFrame) {
    Begin({I});
    game->Update(0.9f);
    game->SetNextAction(PlayerAction::Rotate);
    game->SetNextAction(PlayerAction::MoveRight); // replaces the rotation
    // A single button action is held. The input's action goes first, and the held one stays for a
    // frame in which the input gives none.
    Press(PlayerAction::MoveLeft);
    EXPECT_EQ(PiecePositions(*board)[0], (Position{18, 4}));
    EXPECT_EQ(game->NextAction(), PlayerAction::MoveRight);

    game->Update(0.9f); // the button's action, and no automatic fall in the same frame
    EXPECT_EQ(PiecePositions(*board)[0], (Position{18, 5}));
    EXPECT_FALSE(game->NextAction().has_value());
    EXPECT_EQ(game->ElapsedTime(), 0.9f);

    // Frames with an action added nothing to the clock, so it goes from 0.9 to 1.1 s here and
    // passes the 1 s delay.
    game->Update(0.2f);
    EXPECT_EQ(PiecePositions(*board)[0], (Position{17, 5}));
    EXPECT_THAT(Events(), ElementsAre("Moved", "Moved"));
}

TEST_F(GameFixture, SpawningOntoSettledBlocksEndsTheGame) {
    Begin({I, O});
    Settle(*board, {19, 4}); // where the O will appear
    Press(PlayerAction::Fall);
    EXPECT_FALSE(game->IsPlaying());
    EXPECT_THAT(Events(), ElementsAre("input.Cancel", "FinishedFalling", "Paused", "Finished"));
    EXPECT_EQ(board->Blocks.size(), 9u); // the overlapping O stays
    EXPECT_TRUE(board->HasBlockCollisions());

    journal.clear();
    // Would move the piece if the input were still asked, which makes the empty journal below
    // meaningful.
    input->actions.push_back(PlayerAction::MoveLeft);
    const auto positions = PiecePositions(*board);
    for (int i = 0; i < 100; ++i)
        game->Update(1.0f);
    EXPECT_TRUE(journal.empty()); // the input is not even asked
    EXPECT_EQ(PiecePositions(*board), positions);
}

TEST_F(GameFixture, PauseStopsTheClockAndResumeRestartsIt) {
    Begin({O});
    game->Pause();
    game->Update(5.0f);
    EXPECT_EQ(PiecePositions(*board)[0].Row, 18);
    game->Resume();
    // One row only: the 5 s that passed during the pause are not made up for.
    game->Update(1.0f);
    EXPECT_EQ(PiecePositions(*board)[0].Row, 17);
    // The whole journal is compared, input updates included, to show that the paused frame did not
    // ask the input.
    EXPECT_THAT(journal, ElementsAre("Paused", "Resumed", "input.Update"));
}

TEST_F(GameFixture, StartKeepsTheDealersBagAndAPendingAction) {
    Begin({O, T, S, Z});
    Press(PlayerAction::Fall); // O settles, T comes
    game->Pause();
    game->SetNextAction(PlayerAction::MoveLeft);
    journal.clear();

    // A restart clears the settled O and drops the T in play, and the dealer carries on with the
    // S.
    game->Start();
    EXPECT_THAT(Events(), ElementsAre("Resumed"));
    EXPECT_EQ(game->Score.Value, 0);
    EXPECT_EQ(game->Level.Lines, 0);
    EXPECT_EQ(board->Blocks.size(), 4u);
    EXPECT_EQ(board->CurrentPiece()->Type, PieceType::S); // the sequence goes on
    game->Update(Frame);
    // The move left queued before the restart is still carried out: the S is one column left of
    // where it appears.
    EXPECT_THAT(PiecePositions(*board), ElementsAreArray<Position>({{18, 3}, {19, 3}, {18, 4}, {17, 4}}));
}

} // namespace
