// Frame cost of the falling-block game over a long seeded game, and the cost of the board's hash.
#include "game/rules/BalancedRandomPieceProvider.h"
#include "game/rules/Board.h"
#include "game/rules/Game.h"
#include "game/rules/IPlayerInput.h"
#include "platform/base/Random.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

using namespace Kolvar;

namespace {

constexpr std::uint32_t Seed = 20240611;
constexpr float FrameTime = 1.0f / 60.0f;
constexpr int PiecesToPlay = 1500;
constexpr int IdleFramesPerPiece = 12;

// Each board gets its own provider and generator, started from the same Seed. With a shared
// generator a second board would continue the piece sequence where the first stopped, and recorded
// actions would meet other pieces.
std::unique_ptr<Board> MakeBoard() {
    return std::make_unique<Board>(
        10, 20, std::make_unique<BalancedRandomPieceProvider>(std::make_shared<Zorva::Random>(Seed)));
}

// How good a heap is: rows it would clear, minus height, holes and unevenness.
double Evaluate(const Board& board) {
    std::vector<std::vector<char>> cells(static_cast<std::size_t>(board.height),
                                         std::vector<char>(static_cast<std::size_t>(board.width), 0));
    for (const auto& block : board.Blocks) {
        const auto& p = block->Position;
        if (p.Row >= 0 && p.Row < board.height && p.Column >= 0 && p.Column < board.width)
            cells[static_cast<std::size_t>(p.Row)][static_cast<std::size_t>(p.Column)] = 1;
    }
    int lines = 0;
    std::vector<std::vector<char>> kept;
    // Full rows are counted and dropped, so the heights and holes below describe the heap after
    // clearing. Index 0 is the floor; kept may be empty, which gives height 0 everywhere.
    for (const auto& row : cells) {
        bool full = true;
        for (char cell : row)
            full = full && cell;
        if (full)
            ++lines;
        else
            kept.push_back(row);
    }
    int aggregate = 0, holes = 0, bumpiness = 0, previous = -1;
    for (int column = 0; column < board.width; ++column) {
        int height = 0;
        for (int row = 0; row < static_cast<int>(kept.size()); ++row) {
            if (kept[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)])
                height = row + 1;
        }
        for (int row = 0; row < height; ++row)
            holes += kept[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] ? 0 : 1;
        aggregate += height;
        if (previous >= 0)
            bumpiness += height > previous ? height - previous : previous - height;
        previous = height;
    }
    // Four blocks lying flat in columns 0 to 3 of an otherwise empty board give aggregate 4, no
    // holes and bumpiness 1: -0.51 * 4 - 0.18 * 1 = -2.22. Higher is better.
    return 0.76 * lines - 0.51 * aggregate - 0.36 * holes - 0.18 * bumpiness;
}

// Plays by trying every turn and column of the piece on the live board; used only to record a game.
class PlanningInput : public IPlayerInput {
public:
    explicit PlanningInput(Board& board) : board(board) {}

    // Returns nothing for IdleFramesPerPiece calls, then plans once and hands out one action per
    // call. When the plan is used up it stays silent until Cancel starts the cycle again. With 12
    // idle calls, the 13th both plans and returns the first action.
    std::optional<PlayerAction> GetPlayerAction() override {
        if (idle > 0) {
            --idle;
            return std::nullopt;
        }
        if (!planned) {
            Plan();
            planned = true;
        }
        if (plan.empty())
            return std::nullopt;
        auto action = plan.front();
        plan.pop_front();
        return action;
    }
    void Update() override {}
    void Cancel() override {
        plan.clear();
        planned = false;
        idle = IdleFramesPerPiece;
    }

private:
    // Tries up to 4 turns with 13 shifts each on the live piece: turn, shift, drop, rate the heap,
    // put the blocks back. The winner is queued in the same order, turns before shifts, since a
    // shift that is free after turning may be blocked before it.
    void Plan() {
        const Piece* piece = board.CurrentPiece();
        if (!piece)
            return;
        const auto saved = piece->GetPositions();
        const int turns = piece->canRotate ? 4 : 1;
        double best = -1e18;
        int bestTurns = 0, bestShift = 0;
        for (int turn = 0; turn < turns; ++turn) {
            for (int shift = -6; shift <= 6; ++shift) {
                bool reachable = true;
                for (int t = 0; t < turn && reachable; ++t)
                    reachable = board.RotatePiece();
                for (int s = 0; s < (shift < 0 ? -shift : shift) && reachable; ++s)
                    reachable = shift < 0 ? board.MovePieceLeft() : board.MovePieceRight();
                if (reachable) {
                    board.FallPiece();
                    const double value = Evaluate(board);
                    // Strictly greater, so the first of equal placements wins. No turn with no
                    // shift is always reachable, so there is at least one candidate.
                    if (value > best) {
                        best = value;
                        bestTurns = turn;
                        bestShift = shift;
                    }
                }
                // Done for unreachable placements too, because they may have moved the piece part
                // of the way before failing.
                for (const auto& [block, position] : saved)
                    block->MoveTo(position);
            }
        }
        for (int t = 0; t < bestTurns; ++t)
            plan.push_back(PlayerAction::Rotate);
        for (int s = 0; s < (bestShift < 0 ? -bestShift : bestShift); ++s)
            plan.push_back(bestShift < 0 ? PlayerAction::MoveLeft : PlayerAction::MoveRight);
        plan.push_back(PlayerAction::MoveDown);
        plan.push_back(PlayerAction::Fall);
    }

    Board& board;
    std::deque<PlayerAction> plan;
    bool planned = false;
    int idle = IdleFramesPerPiece;
};

// Gives back the recorded action of each frame.
class ReplayInput : public IPlayerInput {
public:
    explicit ReplayInput(const std::vector<std::optional<PlayerAction>>& frames) : frames(frames) {}
    // Moves on one entry per call and returns nothing past the end. It never rewinds, so a second
    // replay needs a new object.
    std::optional<PlayerAction> GetPlayerAction() override {
        return next < frames.size() ? frames[next++] : std::nullopt;
    }
    void Update() override {}
    // Nothing to reset: the pauses that Cancel caused in the planner are already in the recording
    // as empty entries.
    void Cancel() override {}

private:
    const std::vector<std::optional<PlayerAction>>& frames;
    std::size_t next = 0;
};

// Records what the planner does each frame, to replay it at no cost.
class RecordingInput : public IPlayerInput {
public:
    explicit RecordingInput(IPlayerInput& inner) : inner(inner) {}
    std::optional<PlayerAction> GetPlayerAction() override {
        auto action = inner.GetPlayerAction();
        // Calls without an action are stored too; leaving them out would make every later action
        // come early.
        Frames.push_back(action);
        return action;
    }
    void Update() override { inner.Update(); }
    void Cancel() override { inner.Cancel(); }

    std::vector<std::optional<PlayerAction>> Frames;

private:
    IPlayerInput& inner;
};

// What the recorded run produced. Pieces and Rows add up over all games, while FinalScore belongs
// to the last game only. Games starts at 1 for the first Start, which the loop does not count.
struct Recording {
    std::vector<std::optional<PlayerAction>> Frames;
    int Pieces = 0;
    int Rows = 0;
    int Games = 1;
    int FinalScore = 0;
};

// Plays the game once, on the first call, and keeps the result. Both benchmarks call it before
// their timed loop, so the planner's search is not measured.
const Recording& TheRecording() {
    static const Recording recording = [] {
        Recording r;
        auto board = MakeBoard();
        PlanningInput planner(*board);
        RecordingInput recorder(planner);
        Game game(*board, recorder);
        game.PieceFinishedFallingEvent.Subscribe([&] { ++r.Pieces; });
        game.Start();
        // Stepped as the replay steps: a finished game is started again before the frame.
        while (r.Pieces < PiecesToPlay) {
            if (!game.IsPlaying()) {
                r.Rows += game.Level.Lines;
                ++r.Games;
                game.Start();
                // Throws away what is left of a plan made for the ended game, and gives the new
                // game the usual pause.
                planner.Cancel();
            }
            game.Update(FrameTime);
        }
        r.Rows += game.Level.Lines;
        r.FinalScore = game.Score.Value;
        r.Frames = std::move(recorder.Frames);
        return r;
    }();
    return recording;
}

// Restarts a finished game before Update, as the recording did. The count is that of recorded
// calls, so this relies on Game asking for one action per Update.
void Replay(Game& game, std::size_t frames) {
    for (std::size_t i = 0; i < frames; ++i) {
        if (!game.IsPlaying())
            game.Start();
        game.Update(FrameTime);
    }
}

void GameUpdate(benchmark::State& state) {
    const Recording& recording = TheRecording();
    const std::size_t frames = recording.Frames.size();
    int score = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Board, input and game are built anew for every pass, untimed: the generator and the
        // input's position only move forward, so used ones would not repeat the game.
        auto board = MakeBoard();
        ReplayInput input(recording.Frames);
        Game game(*board, input);
        game.Start();
        state.ResumeTiming();
        Replay(game, frames);
        score = game.Score.Value;
        benchmark::DoNotOptimize(score);
    }
    // A different score means the last pass parted from the recording, so its timing would
    // describe some other game.
    if (score != recording.FinalScore)
        state.SkipWithError("the replay did not repeat the recorded game");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(frames));
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["pieces"] = recording.Pieces;
    state.counters["rows"] = recording.Rows;
    state.counters["games"] = recording.Games;
}

// As many piece moves as the game has frames, on a board from the middle of the same game.
void GameUpdate_Baseline(benchmark::State& state) {
    const Recording& recording = TheRecording();
    const std::size_t frames = recording.Frames.size();
    auto board = MakeBoard();
    ReplayInput input(recording.Frames);
    Game game(*board, input);
    game.Start();
    Replay(game, frames / 2);
    for (auto _ : state) {
        // The step is +1 on even and -1 on odd turns, so moves cancel in pairs instead of pressing
        // the piece against one side.
        for (std::size_t i = 0; i < frames; ++i)
            benchmark::DoNotOptimize(board->MovePiece(0, (i & 1) ? -1 : 1));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(frames));
    state.counters["blocks"] = static_cast<double>(board->Blocks.size());
}

BENCHMARK(GameUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(GameUpdate_Baseline)->Unit(benchmark::kMicrosecond);

struct PlainBlock {
    int Row;
    int Column;
    int Type;
};

void BoardHash(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Board board(10, 20, std::make_unique<BalancedRandomPieceProvider>(std::make_shared<Zorva::Random>(Seed)));
    for (int i = 0; i < count; ++i)
        board.Blocks.push_back(
            std::make_shared<Block>(static_cast<PieceType>(i % 7), Position{i / 10, i % 10}));
    for (auto _ : state)
        benchmark::DoNotOptimize(board.GetHashCode());
    state.SetItemsProcessed(state.iterations() * count);
}

// The same sum over plain values in one array.
void BoardHash_Baseline(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<PlainBlock> blocks;
    for (int i = 0; i < count; ++i)
        blocks.push_back({i / 10, i % 10, i % 7});
    for (auto _ : state) {
        std::uint32_t hash = 0;
        // A block adds column + 10 * row + 200 * type, so {3, 7, 2} adds 7 + 10 * (3 + 40) = 437.
        // Unsigned arithmetic wraps on overflow, and the order of the blocks does not matter.
        for (const auto& block : blocks)
            hash +=
                static_cast<std::uint32_t>(block.Column) +
                10u * (static_cast<std::uint32_t>(block.Row) + static_cast<std::uint32_t>(block.Type) * 20u);
        benchmark::DoNotOptimize(hash);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BoardHash)->Arg(40)->Arg(200);
BENCHMARK(BoardHash_Baseline)->Arg(40)->Arg(200);

} // namespace
