/*
 * Checks that pieces are dealt from shuffled bags of 28, four of each shape, that the preview
 * names the piece dealt next, and that equal seeds give equal deals. A real seeded generator
 * drives the tests of whole deals. A recording stub takes its place where the exact draws of the
 * shuffle matter, since its fixed answers make the order predictable.
 */
#include "game/rules/BalancedRandomPieceProvider.h"
#include "platform/base/Random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <utility>

using namespace Kolvar;
using ::testing::Each;
using ::testing::Pair;
using Zorva::IRandom;
using Zorva::Random;

namespace {

// Always draws the lowest number of the range, so a shuffle leaves the bag in order.
class LowestRandom : public IRandom {
public:
    int Next(int minInclusive, int maxExclusive) override {
        Calls.emplace_back(minInclusive, maxExclusive);
        return minInclusive;
    }
    double NextDouble() override { return 0.0; }
    std::vector<std::pair<int, int>> Calls;
};

TEST(Randomiser, EveryBagOf28HoldsEachShapeFourTimesAndThePreviewIsTheNextDeal) {
    for (std::uint32_t seed : {1u, 2u, 77u}) {
        SCOPED_TRACE(seed);
        BalancedRandomPieceProvider provider(std::make_shared<Random>(seed));
        for (int bag = 0; bag < 3; ++bag) {
            std::map<PieceType, int> counts;
            for (int i = 0; i < 28; ++i) {
                // The preview is read before the deal, also with the pool empty at the start of a
                // bag, so the peek has to settle the piece that GetPiece then hands out.
                const PieceType preview = provider.GetNextPiece().Type;
                const PieceType dealt = provider.GetPiece().Type;
                ASSERT_EQ(preview, dealt) << "bag " << bag << " piece " << i;
                ++counts[dealt];
            }
            EXPECT_EQ(counts.size(), 7u);
            EXPECT_THAT(counts, Each(Pair(::testing::_, 4)));
        }
    }
}

TEST(Randomiser, ShuffleDrawsEachSwapFromTheRestOfTheBag) {
    auto random = std::make_shared<LowestRandom>();
    BalancedRandomPieceProvider provider(random);
    // A look at an empty pool fills it without dealing.
    EXPECT_EQ(provider.GetNextPiece().Type, PieceType::O);

    std::vector<std::pair<int, int>> expected;
    // The lower bound rises with the position while the upper stays at 28: the first draw picks
    // from 0 to 27, the last from 26 or 27. The final place has nothing left to swap with, hence
    // 27 draws.
    for (int i = 0; i < 27; ++i)
        expected.emplace_back(i, 28);
    EXPECT_EQ(random->Calls, expected);

    // Unshuffled the bag is 0,0,0,0,1,1,1,1,...: four of each index of AvailablePieces::All().
    const PieceType order[] = {PieceType::O, PieceType::T, PieceType::S, PieceType::Z,
                               PieceType::J, PieceType::L, PieceType::I};
    for (PieceType type : order) {
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(provider.GetPiece().Type, type);
    }
    EXPECT_EQ(random->Calls.size(), 27u); // the next bag is shuffled only when needed
    // The loops above dealt 7 x 4 = 28 pieces and emptied the bag, so this one forces a second
    // shuffle: 27 + 27 draws.
    provider.GetPiece();
    EXPECT_EQ(random->Calls.size(), 54u);
}

TEST(Randomiser, TheSameSeedDealsTheSameGame) {
    BalancedRandomPieceProvider a(std::make_shared<Random>(2024));
    BalancedRandomPieceProvider b(std::make_shared<Random>(2024));
    // 100 pieces run through three bags and 16 pieces into a fourth, so the later shuffles are
    // compared too.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.GetPiece().Type, b.GetPiece().Type) << i;
}

} // namespace
