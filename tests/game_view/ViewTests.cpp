/*
 * Tests the small building blocks of the views without loading the game scene: score formatting,
 * the fixed captions, the generated block pictures, the view pool and a single block view.
 * Pictures are judged by reading their pixel bytes directly. The pool and the block view need a
 * parent object, so those tests set up a bare runtime with a canvas.
 */
#include "game/view/BlockPictures.h"
#include "game/view/BlockViewPool.h"
#include "game/view/ConstantText.h"
#include "game/view/ScoreFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilder.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace Kolvar;

namespace {

// Nine digits are a minimum width, not a limit: 1234 gains five zeros, while a ten-digit score is
// shown whole and not cut.
TEST(ScoreFormat, PadsOnTheLeftToNineDigits) {
    struct Case {
        int score;
        const char* shown;
    };
    for (const Case& c : {Case{0, "000000000"}, Case{1234, "000001234"}, Case{123456789, "123456789"},
                          Case{1234567890, "1234567890"}})
        EXPECT_EQ(ScoreFormat::Format(c.score), c.shown) << c.score;
}

// The captions also serve as object names in the scene tests, which find buttons by paths such as
// Alert/Buttons/RESUME, so a changed word breaks more than the display.
TEST(ConstantText, TheWordsShownAreExact) {
    EXPECT_STREQ(Constant::Text::GameFinished, "GAME FINISHED");
    EXPECT_STREQ(Constant::Text::GamePaused, "GAME PAUSED");
    EXPECT_STREQ(Constant::Text::PlayAgain, "PLAY AGAIN");
    EXPECT_STREQ(Constant::Text::Resume, "RESUME");
    EXPECT_STREQ(Constant::Text::NewGame, "NEW GAME");
    EXPECT_STREQ(Constant::Text::Settings, "SETTINGS");
    EXPECT_STREQ(Constant::Text::Music, "MUSIC");
    EXPECT_STREQ(Constant::Text::ScreenButtons, "SCREEN BUTTONS");
    EXPECT_STREQ(Constant::Text::Close, "CLOSE");
}

// The red, green and blue of a pixel as one number, for comparing brightness.
int Brightness(const Zorva::Picture& picture, int x, int y) {
    const auto& p = picture.Pixels();
    // Pixels are stored row by row with four bytes each. In a picture 64 wide, the pixel at x 32,
    // y 3 starts at (3 * 64 + 32) * 4 = 896.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width()) +
                           static_cast<std::size_t>(x)) *
                          4;
    return p[i] + p[i + 1] + p[i + 2];
}

TEST(BlockPictures, EachTypeHasItsOwnOpaqueBevelledSquareAndTheShadowIsSeeThrough) {
    const auto sprites = BlockPictures::MakeBlockSprites();
    std::set<int> faces;
    for (const auto& sprite : sprites) {
        ASSERT_TRUE(sprite);
        ASSERT_EQ(sprite->Width(), BlockPictures::BlockPixels);
        ASSERT_EQ(sprite->Height(), BlockPictures::BlockPixels);
        const int n = sprite->Width();
        // Lit from the upper left: the top bevel is brighter than the face, the bottom one darker.
        EXPECT_GT(Brightness(*sprite, n / 2, 3), Brightness(*sprite, n / 2, n / 2 + 8));
        EXPECT_LT(Brightness(*sprite, n / 2, n - 4), Brightness(*sprite, n / 2, n / 2 + 8));
        // Index 3 is the alpha byte of the first pixel, and steps of four visit the alpha of every
        // pixel.
        for (std::size_t i = 3; i < sprite->Pixels().size(); i += 4)
            ASSERT_EQ(sprite->Pixels()[i], 255);
        const auto& p = sprite->Pixels();
        const std::size_t centre = (static_cast<std::size_t>(n / 2 + 8) * static_cast<std::size_t>(n) +
                                    static_cast<std::size_t>(n / 2)) *
                                   4;
        // Packs the three colour bytes into one number so that the set can tell colours apart. Two
        // types with the same face would leave fewer than seven entries.
        faces.insert(p[centre] << 16 | p[centre + 1] << 8 | p[centre + 2]);
    }
    EXPECT_EQ(faces.size(), 7u);

    const auto shadow = BlockPictures::MakeShadow();
    const auto& s = shadow->Pixels();
    // The pixel at column 32, row 32 of a picture 64 wide; its alpha byte is at 8320 + 3.
    const std::size_t middle = (static_cast<std::size_t>(32) * 64 + 32) * 4;
    EXPECT_LT(s[middle + 3], 64);             // the inside lets the well show through
    EXPECT_GT(s[(2 * 64 + 32) * 4 + 3], 128); // the rim is bright
}

TEST(BlockViewPool, ShowsViewsInOrderAndRunsOutQuietly) {
    Zorva::Runtime runtime;
    auto& canvas = Zorva::Ui::MakeCanvas(*runtime.Scenes().GetActiveScene(), "Canvas");
    int made = 0;
    BlockViewPool pool(
        [&made](Zorva::GameObject& parent) -> BlockView& {
            ++made;
            return BlockView::Make(parent, "Block");
        },
        3, canvas.Owner());
    // The views are all made in the constructor. The later checks of the child count show that
    // handing them out creates no more.
    EXPECT_EQ(made, 3);
    EXPECT_EQ(canvas.Owner().ChildCount(), 3u);
    EXPECT_EQ(pool.ActiveCount(), 0u);

    BlockView* first = pool.GetAndActivate();
    ASSERT_EQ(first, pool.At(0));
    // Leaves a mark on the view, to see below that it is cleared when the view is handed out
    // again.
    first->SetOverlay(BlockPictures::MakeShadow(8));
    EXPECT_EQ(pool.GetAndActivate(), pool.At(1));
    EXPECT_EQ(pool.GetAndActivate(), pool.At(2));
    // An exhausted pool returns null and keeps its count, so callers have to check the result.
    EXPECT_EQ(pool.GetAndActivate(), nullptr);
    EXPECT_EQ(pool.ActiveCount(), 3u);

    pool.DeactivateAll();
    EXPECT_EQ(pool.ActiveCount(), 0u);
    EXPECT_EQ(pool.GetAndActivate(), first);
    EXPECT_EQ(first->Overlay(), nullptr); // handed out blank
    EXPECT_EQ(canvas.Owner().ChildCount(), 3u);

    // A redraw hands the same views out again in order and hides only those left over.
    EXPECT_EQ(pool.GetAndActivate(), pool.At(1));
    // ReleaseAll restarts the handing out but hides nothing, so both views still count as active;
    // DeactivateAll would have brought the count to 0. After one view is taken again,
    // DeactivateUnused hides the other, leaving 1. A redraw thus does not switch off views it is
    // about to reuse.
    pool.ReleaseAll();
    EXPECT_EQ(pool.ActiveCount(), 2u);
    EXPECT_EQ(pool.GetAndActivate(), first);
    pool.DeactivateUnused();
    EXPECT_EQ(pool.ActiveCount(), 1u);
    EXPECT_TRUE(first->Owner().ActiveSelf());
}

// The size sets the width and the height follows the picture's proportions: 32 by 16 pixels at
// size 40 gives 40 by 20.
TEST(BlockView, SizeSpansThePicturesWidthAndPositionReadsFromTheParentsPivot) {
    Zorva::Runtime runtime;
    auto& canvas = Zorva::Ui::MakeCanvas(*runtime.Scenes().GetActiveScene(), "Canvas");
    auto& parent = Zorva::Ui::MakeObject(canvas.Owner(), "Parent", {0, 0}, {100, 200}, {400, 800});
    BlockView& view = BlockView::Make(parent, "Block");
    view.SetSprite(std::make_shared<Zorva::Picture>(32, 16));
    view.SetSize(40);
    view.SetPosition(30, 50, 1);
    const Zorva::Rect r = view.Owner().Transform().WorldRect();
    EXPECT_FLOAT_EQ(r.width, 40);
    EXPECT_FLOAT_EQ(r.height, 20);
    // The parent's pivot is its lower-left corner at (100, 200).
    EXPECT_FLOAT_EQ(r.Center().x, 130);
    EXPECT_FLOAT_EQ(r.Center().y, 250);
    EXPECT_FLOAT_EQ(view.Position().z, 1);
}

} // namespace
