#include "InputTestSupport.h"
#include "game/input/KeyboardInput.h"
#include "game/input/TouchInput.h"
#include "game/input/UniversalInput.h"
#include "game/rules/AvailablePieces.h"
#include "game/rules/Board.h"
#include "game/rules/Game.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Kolvar;
using namespace Kolvar::Testing;
using Zorva::KeyCode;
using Zorva::Vector2;

namespace {

constexpr Vector2 Start{540, 900};

// Deals T pieces only.
class TProvider : public IPieceProvider {
public:
    Piece GetPiece() override { return AvailablePieces::Create(1); }
    Piece GetNextPiece() override { return AvailablePieces::Create(1); }
};

// Passes everything on and writes down the action of each frame.
class RecordingInput : public IPlayerInput {
public:
    explicit RecordingInput(IPlayerInput& inner) : inner(inner) {}
    std::optional<PlayerAction> GetPlayerAction() override {
        auto action = inner.GetPlayerAction();
        Letters += Letter(action);
        return action;
    }
    void Update() override { inner.Update(); }
    void Cancel() override { inner.Cancel(); }

    std::string Letters;

private:
    IPlayerInput& inner;
};

// A game on a 10 x 20 board with the keyboard and the touch input, as the game scene wires it.
class GameWithInput : public RuntimeFixture {
protected:
    GameWithInput() {
        touch.blockSize = 54;
        game.PieceFinishedFallingEvent.Subscribe([this] { ++settled; });
        game.Start();
    }

    void Step() {
        runtime.Step(Frame60);
        game.Update(float(Frame60));
    }

    KeyboardInput keyboard{runtime};
    TouchInput touch{runtime};
    UniversalInput input{{&keyboard, &touch}};
    RecordingInput recorder{input};
    Board board{10, 20, std::make_unique<TProvider>()};
    Game game{board, recorder};
    int settled = 0;
};

TEST_F(GameWithInput, HeldKeyDoesNotCarryOnIntoTheNextPiece) {
    device.PressKey(KeyCode::DownArrow);
    for (int i = 0; i < 200 && settled == 0; ++i)
        Step();
    ASSERT_EQ(settled, 1);
    recorder.Letters.clear();
    for (int i = 0; i < 30; ++i)
        Step();
    EXPECT_EQ(recorder.Letters, std::string(30, '.'));
    EXPECT_EQ(board.CurrentPiece()->Top(), board.top);

    // Pressed anew, it acts again.
    device.ReleaseKey(KeyCode::DownArrow);
    Step();
    device.PressKey(KeyCode::DownArrow);
    Step();
    EXPECT_EQ(recorder.Letters.back(), 'D');
    EXPECT_EQ(board.CurrentPiece()->Top(), board.top - 1);
}

TEST_F(GameWithInput, FingerDownWhenThePieceSettlesGivesNothingUntilPutDownAgain) {
    device.PointerDown(0, Start);
    Step();
    device.PointerMove(0, Start + Vector2{60, 0});
    Step(); // one column right
    device.PressKey(KeyCode::Space);
    Step(); // dropped and settled with the finger still down
    device.ReleaseKey(KeyCode::Space);
    device.PointerMove(0, Start + Vector2{120, 0});
    Step();
    device.PointerMove(0, Start);
    Step();
    device.PointerUp(0, Start); // short and back in place: a tap, were it not cancelled
    Step();
    device.PointerDown(0, Start);
    Step();
    device.PointerMove(0, Start + Vector2{60, 0});
    Step();
    EXPECT_EQ(recorder.Letters, ".RF....R");
    EXPECT_EQ(settled, 1);
}

TEST_F(GameWithInput, KeyboardActionWinsOverTouchInOneFrame) {
    device.PointerDown(0, Start);
    Step();
    device.PointerUp(0, Start);
    device.PressKey(KeyCode::LeftArrow);
    Step();
    device.ReleaseKey(KeyCode::LeftArrow);
    Step();
    EXPECT_EQ(recorder.Letters, ".L.");
    EXPECT_EQ(board.CurrentPiece()->blocks[0]->Position.Column, 3); // moved left from 4, not rotated
}

} // namespace
