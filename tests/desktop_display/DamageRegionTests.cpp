// The rectangles a frame draws again: few, within the target, merged where merging costs little.
#include "platform/desktop/display/DamageRegion.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

using namespace Zorva;

namespace Zorva {

// GoogleTest finds this by argument-dependent lookup, so it has to sit in PixelRect's own
// namespace. In the unnamed namespace below, failures would not print rectangles this way.
void PrintTo(const PixelRect& r, std::ostream* out) {
    *out << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}

} // namespace Zorva

namespace {

constexpr PixelRect Target{0, 0, 1000, 1000};

// Adds in the order given, since a region merges as it grows; the cases below try
// inside-then-around and around-then-inside separately.
DamageRegion RegionOf(const std::vector<PixelRect>& added) {
    DamageRegion region(Target);
    for (const PixelRect& r : added)
        region.Add(r);
    return region;
}

TEST(DamageRegion, KeepsRectanglesApartUnlessMergingCostsLittle) {
    struct Case {
        const char* What;
        std::vector<PixelRect> Added;
        std::vector<PixelRect> Expected;
    };
    // Merging is judged by the pixels it adds. The caret's union is 33 by 30, 990 pixels for 180
    // changed, and is taken. The corner case's union would be 350 by 350, 122,500 pixels for
    // 77,500 covered, so both stay.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"an empty rectangle", {{10, 10, 0, 50}}, {}},
        {"one, cut to the target", {{-20, 990, 50, 50}}, {{0, 990, 30, 10}}},
        {"one inside another", {{0, 0, 100, 100}, {10, 10, 20, 20}}, {{0, 0, 100, 100}}},
        {"one around another", {{10, 10, 20, 20}, {0, 0, 100, 100}}, {{0, 0, 100, 100}}},
        {"two side by side", {{0, 0, 100, 40}, {100, 0, 60, 40}}, {{0, 0, 160, 40}}},
        {"a caret's two places", {{300, 300, 3, 30}, {330, 300, 3, 30}}, {{300, 300, 33, 30}}},
        {"two far apart", {{0, 0, 50, 50}, {600, 600, 50, 50}}, {{0, 0, 50, 50}, {600, 600, 50, 50}}},
        {"overlapping at a corner",
         {{0, 0, 200, 200}, {150, 150, 200, 200}},
         {{0, 0, 200, 200}, {150, 150, 200, 200}}},
    };
    for (const Case& c : cases) {
        DamageRegion region = RegionOf(c.Added);
        EXPECT_EQ(region.Rectangles(), c.Expected) << c.What;
        EXPECT_EQ(region.IsEmpty(), c.Expected.empty()) << c.What;
    }
}

TEST(DamageRegion, MergesTheCheapestPairPastItsLimit) {
    std::vector<PixelRect> scattered;
    // Columns end at 5 * 160 + 20 = 820, inside the target. Rows grow with the limit and must stay
    // inside too, or cut rectangles would fail the cover check.
    for (int i = 0; i < 3 * DamageRegion::MaximumRectangles; ++i)
        scattered.push_back({(i % 6) * 160, (i / 6) * 160, 20, 20});
    DamageRegion region = RegionOf(scattered);
    EXPECT_LE(region.Rectangles().size(), size_t(DamageRegion::MaximumRectangles));
    // Every rectangle added is still covered.
    for (const PixelRect& r : scattered) {
        bool covered = false;
        for (const PixelRect& kept : region.Rectangles())
            covered = covered || kept.Contains(r);
        EXPECT_TRUE(covered) << r.x << "," << r.y;
    }
    EXPECT_FALSE(region.IsWhole());
}

TEST(DamageRegion, DrawsTheWholeTargetOnceMostOfItChanged) {
    // Two bands of 300 rows cover 60% of the target, though 400 rows between them are untouched.
    DamageRegion region = RegionOf({{0, 0, 1000, 300}, {0, 700, 1000, 300}});
    EXPECT_TRUE(region.IsWhole());
    EXPECT_EQ(region.Area(), Target.Area());

    // Reset also replaces the target: AddWhole then gives 10 by 10, not 1000 by 1000.
    region.Reset({0, 0, 10, 10});
    EXPECT_TRUE(region.IsEmpty());
    region.AddWhole();
    EXPECT_EQ(region.Rectangles(), (std::vector<PixelRect>{{0, 0, 10, 10}}));
}

} // namespace
