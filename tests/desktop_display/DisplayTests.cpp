// The headless display: the text measurer it installs for layout.
#include "platform/desktop/display/Display.h"
#include "platform/desktop/display/FontCache.h"
#include "platform/ui/EstimatedTextMeasurer.h"
#include "platform/ui/TextMeasurer.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

using namespace Zorva;

namespace {

TEST(DisplayMeasurer, LayoutMeasuresWithTheDrawnFontsWhileADisplayIsOpen) {
    const TextMeasurer* estimate = &TextMeasurer::Current();
    {
        auto display = Display::Create(DisplayKind::Headless, 540, 960);
        ASSERT_TRUE(display);
        const TextMeasurer& fonts = TextMeasurer::Current();
        EXPECT_NE(&fonts, estimate);

        FontCache cache;
        TTF_Font* bold = cache.Get(FontFamily::Sans, FontWeight::Bold, 84);
        ASSERT_NE(bold, nullptr);
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(bold, "Sign in", &w, &h), 0);
        // One line: as wide as drawn, as high as the font.
        EXPECT_EQ(fonts.Measure("Sign in", FontFamily::Sans, FontWeight::Bold, 84, 0),
                  (Vector2{float(w), float(TTF_FontHeight(bold))}));

        // Wrapped, it takes the lines drawing takes, none wider than the room.
        const char* words =
            "Use the e-mail address of your museum account. We will send you a one-time code.";
        Vector2 wrapped = fonts.Measure(words, FontFamily::Sans, FontWeight::Regular, 34, 600);
        Vector2 line = fonts.Measure(words, FontFamily::Sans, FontWeight::Regular, 34, 0);
        EXPECT_LE(wrapped.x, 600);
        EXPECT_GE(wrapped.y, 2 * float(TTF_FontHeight(cache.Get(FontFamily::Sans, FontWeight::Regular, 34))));
        EXPECT_GT(line.x, 600);
        EXPECT_EQ(fonts.Measure("", FontFamily::Sans, FontWeight::Regular, 34, 600), (Vector2{0, 0}));
    }
    EXPECT_EQ(&TextMeasurer::Current(), estimate);
}

} // namespace
