#pragma once

#include "game/rules/IPieceProvider.h"
#include "platform/base/Random.h"

#include <memory>
#include <vector>

namespace Kolvar {

// Deals pieces from a shuffled bag holding every shape numDuplicates times, so each run of
// 7 * numDuplicates pieces holds every shape equally often.
class BalancedRandomPieceProvider : public IPieceProvider {
public:
    static constexpr int numDuplicates = 4;

    // Seeded from the clock.
    BalancedRandomPieceProvider();
    // Draws from the given generator; a null one is replaced by a clock-seeded generator.
    explicit BalancedRandomPieceProvider(std::shared_ptr<Zorva::IRandom> random);

    Piece GetPiece() override;
    Piece GetNextPiece() override;

private:
    void RefillPoolIfEmpty();

    std::shared_ptr<Zorva::IRandom> random;
    std::vector<int> pool;
};

} // namespace Kolvar
