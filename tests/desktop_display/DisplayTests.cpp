// The headless display: it draws when something changed and only then, and measures texts for
// layout with the fonts it draws with.
#include "platform/desktop/display/Display.h"
#include "platform/desktop/display/FontCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EstimatedTextMeasurer.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UiBuilder.h"

#include <SDL_ttf.h>
#include <array>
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

TEST(DisplayPresent, DrawsWhenSomethingChangedAndOnlyThen) {
    constexpr double Frame = 1.0 / 60.0;
    Runtime runtime;
    auto& canvas = Ui::MakeCanvas(*runtime.Scenes().GetActiveScene(), "Canvas").Owner();
    auto& column = Ui::MakeObject(canvas, "Column", {0.5f, 0.5f}, {0, 0}, {800, 800});
    column.AddComponent<StackLayout>(Axis::Vertical);
    auto& panel = Ui::MakeObject(column, "Panel", {0.5f, 0.5f}, {0, 0}, {800, 200});
    Image& face = Ui::MakeImage(panel, Color::White(), 20);
    Text& label = Ui::MakeText(Ui::MakeFill(panel, "Label"), "Hello", 40);
    auto display = Display::Create(DisplayKind::Headless, 540, 960);
    ASSERT_TRUE(display);
    runtime.Step(Frame);

    EXPECT_TRUE(display->Present());
    EXPECT_FALSE(face.IsDirty());
    EXPECT_FALSE(label.IsDirty());
    // Idle frames draw nothing.
    for (int i = 0; i < 30; ++i) {
        runtime.Step(Frame);
        EXPECT_FALSE(display->Present()) << "frame " << i;
    }

    // Each kind of change draws once.
    label.SetText("Goodbye");
    EXPECT_TRUE(display->Present());
    EXPECT_FALSE(display->Present());
    face.SetColor(Color::Black());
    EXPECT_TRUE(display->Present());
    column.Transform().SetAnchoredPosition({0, 40});
    EXPECT_TRUE(display->Present());
    panel.SetActive(false);
    EXPECT_TRUE(display->Present());
    panel.SetActive(true);
    EXPECT_TRUE(display->Present());
    // A child added to a container moves the others: that too is drawn.
    column.CreateChild("More").AddComponent<LayoutElement>().SetPreferredHeight(100);
    EXPECT_TRUE(display->Present());
    EXPECT_FALSE(display->Present());

    // A blinking caret draws at each turn of its blink, and between them nothing.
    label.SetShowCaret(true);
    EXPECT_TRUE(display->Present());
    int drawn = 0;
    const double start = runtime.Time();
    while (runtime.Time() < start + 2.0) {
        runtime.Step(Frame);
        drawn += display->Present() ? 1 : 0;
    }
    EXPECT_EQ(drawn, 4);
}

} // namespace

namespace {

TEST(DisplayCapture, HandsOutWhatTheScreenShowsAsAPicture) {
    Runtime runtime;
    auto& canvas = Ui::MakeCanvas(*runtime.Scenes().GetActiveScene(), "Canvas").Owner();
    Ui::MakeImage(Ui::MakeFill(canvas, "Background"), Color::FromHex(0x204080));
    // The upper left quarter of the screen (layout units, y up).
    Ui::MakeImage(Ui::MakeObject(canvas, "Corner", {0, 1}, {0, 0}, {540, 960}), Color::FromHex(0xE04010));
    auto display = Display::Create(DisplayKind::Headless, 270, 480);
    ASSERT_TRUE(display);
    runtime.Step(1.0 / 60.0);

    IScreenCapture& screen = *display;
    std::shared_ptr<const Picture> shot = screen.CaptureScreen();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->Width(), 270);
    ASSERT_EQ(shot->Height(), 480);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = &shot->Pixels()[(size_t(y) * 270 + size_t(x)) * 4];
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(10, 10), (std::array<int, 4>{0xE0, 0x40, 0x10, 0xFF}));
    EXPECT_EQ(pixel(260, 470), (std::array<int, 4>{0x20, 0x40, 0x80, 0xFF}));

    // Its registrations end with it.
    LifeTokenPtr lifetime = display->LifeTokenOf();
    EXPECT_TRUE(lifetime->Alive);
    display.reset();
    EXPECT_FALSE(lifetime->Alive);
}

} // namespace
