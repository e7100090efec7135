// The board view's per-frame cost: deciding whether to redraw (the board's hash against the drawn
// one) beside a plain loop hashing as many blocks, and a frame that redraws beside one that does not.
#include "game/rules/Board.h"
#include "game/view/BlockPictures.h"
#include "game/view/BoardView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilder.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <vector>

using namespace Kolvar;

namespace {

// Fills the board with a falling piece at the top and settled blocks on distinct cells of the lower
// 16 rows, up to count blocks in all (at most 4 + 160).
void Fill(Board& board, int count) {
    board.AddPiece();
    for (int i = static_cast<int>(board.Blocks.size()); i < count; ++i)
        board.Blocks.push_back(
            std::make_shared<Block>(static_cast<PieceType>(i % 7), Kolvar::Position{i / 10, i % 10}));
}

// A live board view on a phone canvas, drawn once.
struct DrawnBoard {
    explicit DrawnBoard(int blocks) {
        auto& canvas = Zorva::Ui::MakeCanvas(*runtime.Scenes().GetActiveScene(), "Canvas");
        auto& object = Zorva::Ui::MakeObject(canvas.Owner(), "Board", {0.5f, 0.5f}, {0, 80}, {660, 1320});
        view = &object.AddComponent<BoardView>();
        view->blockSprites = BlockPictures::MakeBlockSprites(16);
        view->shadowBlockSprite = BlockPictures::MakeShadow(16);
        Fill(board, blocks);
        view->SetBoard(board);
        runtime.Step(1.0 / 60.0);
    }

    Zorva::Runtime runtime;
    Board board{10, 20};
    BoardView* view = nullptr;
};

void BoardViewDecision(benchmark::State& state) {
    DrawnBoard drawn(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(drawn.view->NeedsRender());
    state.counters["redraws"] = drawn.view->RenderCount();
}

struct PlainBlock {
    int Row;
    int Column;
    int Type;
};

void BoardViewDecision_Baseline(benchmark::State& state) {
    std::vector<PlainBlock> blocks;
    for (int i = 0; i < state.range(0); ++i)
        blocks.push_back({i / 10, i % 10, i % 7});
    const std::uint32_t drawn = 12345;
    for (auto _ : state) {
        std::uint32_t hash = 0;
        for (const PlainBlock& b : blocks)
            hash += static_cast<std::uint32_t>(b.Column) +
                    10u * (static_cast<std::uint32_t>(b.Row) + static_cast<std::uint32_t>(b.Type) * 20u);
        benchmark::DoNotOptimize(hash != drawn);
    }
}

// A frame in which the falling piece moved, so the view draws every block again.
void BoardViewFrame(benchmark::State& state) {
    DrawnBoard drawn(static_cast<int>(state.range(0)));
    int direction = 1;
    for (auto _ : state) {
        drawn.board.MovePiece(0, direction);
        direction = -direction;
        drawn.runtime.Step(1.0 / 60.0);
    }
    state.counters["redraws"] = drawn.view->RenderCount();
}

// A frame in which nothing changed.
void BoardViewFrame_Baseline(benchmark::State& state) {
    DrawnBoard drawn(static_cast<int>(state.range(0)));
    for (auto _ : state)
        drawn.runtime.Step(1.0 / 60.0);
    state.counters["redraws"] = drawn.view->RenderCount();
}

} // namespace

BENCHMARK(BoardViewDecision)->Arg(4)->Arg(40)->Arg(164);
BENCHMARK(BoardViewDecision_Baseline)->Arg(4)->Arg(40)->Arg(164);
BENCHMARK(BoardViewFrame)->Arg(4)->Arg(40)->Arg(164)->Unit(benchmark::kMicrosecond);
BENCHMARK(BoardViewFrame_Baseline)->Arg(4)->Arg(40)->Arg(164)->Unit(benchmark::kMicrosecond);
