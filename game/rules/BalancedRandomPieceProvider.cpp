/*
 * Deals shapes from a shuffled pool of indices. Both getters refill an empty pool first, so a peek
 * at the end of one bag already fixes the next, and GetPiece then gives the shape that was shown.
 */
#include "game/rules/BalancedRandomPieceProvider.h"

#include "game/rules/AvailablePieces.h"
#include "game/rules/ListExtension.h"

#include <chrono>
#include <cstdint>

namespace Kolvar {

namespace {

std::shared_ptr<Zorva::IRandom> ClockSeededRandom() {
    auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return std::make_shared<Zorva::Random>(static_cast<std::uint64_t>(ticks));
}

} // namespace

BalancedRandomPieceProvider::BalancedRandomPieceProvider() : random(ClockSeededRandom()) {}

BalancedRandomPieceProvider::BalancedRandomPieceProvider(std::shared_ptr<Zorva::IRandom> random)
    : random(random ? std::move(random) : ClockSeededRandom()) {}

Piece BalancedRandomPieceProvider::GetPiece() {
    RefillPoolIfEmpty();
    return AvailablePieces::Create(ListExtension::TakeFirst(pool));
}

Piece BalancedRandomPieceProvider::GetNextPiece() {
    RefillPoolIfEmpty();
    return AvailablePieces::Create(pool.front());
}

void BalancedRandomPieceProvider::RefillPoolIfEmpty() {
    // Topping up a pool that still holds entries would upset the equal share of shapes in a bag.
    if (!pool.empty())
        return;
    // 7 * 4 = 28 entries.
    pool.reserve(AvailablePieces::Count * numDuplicates);
    for (int index = 0; index < AvailablePieces::Count; ++index)
        ListExtension::Add(pool, index, numDuplicates);
    ListExtension::Shuffle(pool, *random);
}

} // namespace Kolvar
