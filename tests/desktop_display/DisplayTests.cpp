// The display: it draws when something changed and only then, and then only where it changed (in a
// window and headless alike), and measures texts for layout with the fonts it draws with.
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
#include "tests/desktop_display/LeakChecker.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

using namespace Zorva;
using Zorva::Testing::UnderLeakChecker;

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

// Every size is served by one open font a file, sized again when asked at another size: it measures
// as a font opened at that size alone, whatever size it had before.
TEST(DisplayMeasurer, OneOpenFontAFileMeasuresAsAFontOpenedAtEachSize) {
    auto display = Display::Create(DisplayKind::Headless, 540, 960);
    ASSERT_TRUE(display);
    FontCache shared;
    TTF_Font* first = shared.Get(FontFamily::Sans, FontWeight::Regular, 34);
    ASSERT_NE(first, nullptr);
    const char* text = "Floor maps, tours & badges";
    for (int size : {84, 34, 40, 34, 120}) {
        SCOPED_TRACE(size);
        FontCache alone;
        TTF_Font* own = alone.Get(FontFamily::Sans, FontWeight::Regular, size);
        TTF_Font* font = shared.Get(FontFamily::Sans, FontWeight::Regular, size);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(font, first);
        int ownWidth = 0, ownHeight = 0, width = 0, height = 0;
        ASSERT_EQ(TTF_SizeUTF8(own, text, &ownWidth, &ownHeight), 0);
        ASSERT_EQ(TTF_SizeUTF8(font, text, &width, &height), 0);
        EXPECT_EQ(width, ownWidth);
        EXPECT_EQ(height, ownHeight);
        EXPECT_EQ(TTF_FontHeight(font), TTF_FontHeight(own));
        EXPECT_EQ(TTF_FontAscent(font), TTF_FontAscent(own));
        EXPECT_EQ(shared.LineHeight(FontFamily::Sans, FontWeight::Regular, size), TTF_FontHeight(own));
    }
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
    auto& more = column.CreateChild("More");
    more.AddComponent<LayoutElement>().SetPreferredHeight(100);
    more.SetSiblingIndex(0);
    EXPECT_TRUE(display->Present());
    EXPECT_FALSE(display->Present());
    // One that moves nothing and shows nothing changes no pixel: nothing is drawn.
    column.CreateChild("Last").AddComponent<LayoutElement>().SetPreferredHeight(100);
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

// Where two pictures differ in colour: empty when they are alike (or "unreadable").
std::string ColourDifferences(const std::string& a, const std::string& b) {
    SDL_Surface* loaded[2] = {IMG_Load(a.c_str()), IMG_Load(b.c_str())};
    SDL_Surface* rgba[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i)
        rgba[i] = loaded[i] ? SDL_ConvertSurfaceFormat(loaded[i], SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    std::string result;
    if (!rgba[0] || !rgba[1] || rgba[0]->w != rgba[1]->w || rgba[0]->h != rgba[1]->h) {
        result = "unreadable or of other sizes";
    } else {
        int count = 0;
        for (int y = 0; y < rgba[0]->h; ++y) {
            for (int x = 0; x < rgba[0]->w; ++x) {
                auto at = [&](int i) {
                    auto* row = static_cast<const Uint8*>(rgba[i]->pixels) + y * rgba[i]->pitch;
                    return *reinterpret_cast<const Uint32*>(row + x * 4) & 0x00FFFFFF; // colour, not alpha
                };
                count += at(0) != at(1) ? 1 : 0;
            }
        }
        if (count > 0)
            result = std::to_string(count) + " pixels differ";
    }
    for (int i = 0; i < 2; ++i) {
        if (rgba[i])
            SDL_FreeSurface(rgba[i]);
        if (loaded[i])
            SDL_FreeSurface(loaded[i]);
    }
    return result;
}

// A panel with a label and a badge, on a canvas of its own.
struct SmallScreen {
    Runtime runtime;
    GameObject* panel = nullptr;
    Text* label = nullptr;
    Image* badge = nullptr;

    SmallScreen() {
        auto& canvas = Ui::MakeCanvas(*runtime.Scenes().GetActiveScene(), "Canvas").Owner();
        panel = &Ui::MakeObject(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {800, 300});
        Ui::MakeImage(*panel, Color::White(), 30);
        label = &Ui::MakeText(Ui::MakeFill(*panel, "Label", 40), "Hello", 60);
        badge = &Ui::MakeImage(Ui::MakeObject(canvas, "Badge", {0.5f, 0.5f}, {300, 600}, {120, 120}),
                               Color::FromHex(0xE2475C), 60);
        runtime.Step(1.0 / 60.0);
    }
    void Change(int step) {
        label->SetText(step % 2 ? "Goodbye" : "Hello again");
        panel->Transform().SetAnchoredPosition({0, float(40 * step)});
        badge->SetColor(step % 2 ? Color::FromHex(0x3B6CF6) : Color::FromHex(0xE2475C));
        runtime.Step(1.0 / 60.0);
    }
};

std::filesystem::path Folder() {
    auto folder = std::filesystem::temp_directory_path() / ("zorva-display-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

// The software renderer keeps the window's pixels itself; an accelerated one (OpenGL, off screen
// here) draws into a texture that is kept.
class DisplayWindow : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (std::string(GetParam()) == "opengl") {
            if (UnderLeakChecker)
                GTEST_SKIP() << "the OpenGL driver leaves allocations at exit that the leak checker reports";
            const char* driver = SDL_getenv("SDL_VIDEODRIVER");
            _driver = driver ? driver : "";
            SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1); // a window with OpenGL, without a window system
        }
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, GetParam());
    }
    void TearDown() override {
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        if (_driver)
            SDL_setenv("SDL_VIDEODRIVER", _driver->c_str(), 1);
    }
    std::optional<std::string> _driver;
};

TEST_P(DisplayWindow, KeepsItsFrameSoThatAChangeDrawsOnlyWhereItChanged) {
    SmallScreen screen;
    auto window = Display::Create(DisplayKind::Window, 540, 960);
    if (!window && std::string(GetParam()) == "opengl")
        GTEST_SKIP() << "no OpenGL window off screen here";
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->Present());
    EXPECT_TRUE(window->LastDrawing().IsWhole);
    EXPECT_FALSE(window->Present());

    screen.label->SetText("Goodbye");
    EXPECT_TRUE(window->Present());
    EXPECT_FALSE(window->LastDrawing().IsWhole);
    EXPECT_LT(window->LastDrawing().Pixels, 540 * 960 / 20);
    for (int step = 1; step <= 3; ++step) {
        screen.Change(step);
        EXPECT_TRUE(window->Present());
    }
    auto folder = Folder();
    ASSERT_TRUE(window->SaveScreenshot((folder / "kept.png").string()));
    // A window opened now draws everything at once.
    auto fresh = Display::Create(DisplayKind::Window, 540, 960);
    ASSERT_TRUE(fresh);
    ASSERT_TRUE(fresh->SaveScreenshot((folder / "whole.png").string()));
    EXPECT_TRUE(fresh->LastDrawing().IsWhole);
    EXPECT_EQ(ColourDifferences((folder / "kept.png").string(), (folder / "whole.png").string()), "");
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Renderers, DisplayWindow, ::testing::Values("software", "opengl"));

TEST(DisplayHeadless, AScreenshotWithoutPresentsLooksAsPresentedFrames) {
    SmallScreen screen;
    auto passing = Display::Create(DisplayKind::Headless, 613, 977); // draws only for screenshots
    auto presenting = Display::Create(DisplayKind::Headless, 613, 977);
    ASSERT_TRUE(passing && presenting);
    auto folder = Folder();
    for (int step = 1; step <= 3; ++step) {
        presenting->Present();
        std::string a = (folder / ("passing" + std::to_string(step) + ".png")).string();
        std::string b = (folder / ("presenting" + std::to_string(step) + ".png")).string();
        ASSERT_TRUE(passing->SaveScreenshot(a));
        EXPECT_TRUE(passing->LastDrawing().IsWhole); // nothing is kept between its screenshots
        ASSERT_TRUE(presenting->SaveScreenshot(b));
        EXPECT_EQ(ColourDifferences(a, b), "") << "step " << step;
        screen.Change(step);
    }
    std::filesystem::remove_all(folder);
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
