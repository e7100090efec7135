// A window on a real X server: a small change sends the server only its rectangle, and an exposure
// draws and sends the whole window again.
#include "platform/desktop/display/Display.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "tests/desktop_display/LeakChecker.h"
#include "tests/desktop_display/VirtualXServer.h"

#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Zorva;
using namespace Zorva::Testing;

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

// Sets an environment variable for the test's time.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : _name(name) {
        if (const char* old = SDL_getenv(name))
            _old = old;
        SDL_setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (_old)
            SDL_setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

int CountDifferent(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        count += a[i] != b[i] ? 1 : 0;
    return count;
}

constexpr std::uint32_t Spoilt = 0xFF00FF;
constexpr std::uint32_t Backdrop = 0x204080;

// A field on a panel over a backdrop, in a window on an X server of the test's own.
class WindowPresent : public ::testing::Test {
protected:
    void SetUp() override {
        if (UnderLeakChecker)
            GTEST_SKIP() << "the window system's libraries (D-Bus, the GL driver) leave allocations at "
                            "exit that the leak checker reports";
        if (!_server.Start(Width + 60, Height + 40))
            GTEST_SKIP() << "no Xvfb here (scripts/setup installs it)";
        _display.emplace("DISPLAY", _server.Name());
        _driver.emplace("SDL_VIDEODRIVER", "x11");
        auto& canvas = Ui::MakeCanvas(*runtime.Scenes().GetActiveScene(), "Canvas").Owner();
        Ui::MakeImage(Ui::MakeFill(canvas, "Backdrop"), Color::FromHex(Backdrop));
        auto& panel = Ui::MakeObject(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {800, 200});
        Ui::MakeImage(panel, Color::White(), 20);
        field = &Ui::MakeText(Ui::MakeFill(panel, "Field", 30), "maya.okafor@mail.example", 40);
        window = Display::Create(DisplayKind::Window, Width, Height);
        ASSERT_TRUE(window);
        runtime.Step(1.0 / 60.0);
        ASSERT_TRUE(window->Present());
        // The display's only window.
        for (Uint32 id = 1; !sdlWindow && id < 16; ++id)
            sdlWindow = SDL_GetWindowFromID(id);
        ASSERT_NE(sdlWindow, nullptr);
    }
    void TearDown() override {
        window.reset();
        _driver.reset();
        _display.reset();
    }
    // Spoils the window's own pixels behind the display's back: whatever a present sends beyond
    // the rectangles it drew shows on the server in this colour.
    void SpoilWindowPixels() {
        SDL_Surface* pixels = SDL_GetWindowSurface(sdlWindow);
        ASSERT_NE(pixels, nullptr);
        SDL_FillRect(pixels, nullptr, SDL_MapRGB(pixels->format, 0xFF, 0x00, 0xFF));
    }
    // Runs frames until the display has drawn the whole window.
    bool PresentUntilWhole() {
        for (int i = 0; i < 200; ++i) {
            SDL_Delay(5);
            window->PumpEvents(runtime);
            if (window->Present() && window->LastDrawing().IsWhole)
                return true;
        }
        return false;
    }

    Runtime runtime;
    Text* field = nullptr;
    std::unique_ptr<Display> window;
    SDL_Window* sdlWindow = nullptr;

private:
    VirtualXServer _server;
    std::optional<ScopedVariable> _display;
    std::optional<ScopedVariable> _driver;
};

TEST_F(WindowPresent, ACaretSendsTheServerOnlyItsRectangleAndAnExposureEverything) {
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(SDL_GetRenderer(sdlWindow), &info), 0);
    // Xvfb's OpenGL draws on the processor: the window takes the software renderer.
    EXPECT_STREQ(info.name, "software");
    const std::vector<std::uint32_t> before = VirtualXServer::ReadWindow(sdlWindow);
    ASSERT_EQ(before.size(), size_t(Width) * Height);

    SpoilWindowPixels();
    field->SetShowCaret(true);
    ASSERT_TRUE(window->Present());
    EXPECT_FALSE(window->LastDrawing().IsWhole);
    const std::vector<std::uint32_t> caret = VirtualXServer::ReadWindow(sdlWindow);
    const int changed = CountDifferent(before, caret);
    EXPECT_GT(changed, 0); // the caret reached the server
    EXPECT_LE(changed, window->LastDrawing().Pixels);
    EXPECT_LE(window->LastDrawing().Pixels, 80 * 80);
    EXPECT_EQ(std::count(caret.begin(), caret.end(), Spoilt), 0);

    // Exposed, the window is drawn and sent whole: what it shows is what it showed.
    SpoilWindowPixels();
    ASSERT_TRUE(VirtualXServer::ExposeWindow(sdlWindow));
    ASSERT_TRUE(PresentUntilWhole());
    EXPECT_EQ(CountDifferent(VirtualXServer::ReadWindow(sdlWindow), caret), 0);
}

TEST_F(WindowPresent, AResizedWindowIsDrawnWholeAtItsNewSize) {
    constexpr int NewWidth = 400, NewHeight = 700;
    SDL_SetWindowSize(sdlWindow, NewWidth, NewHeight);
    ASSERT_TRUE(PresentUntilWhole());
    EXPECT_EQ(window->GetViewport().PixelWidth, NewWidth);
    EXPECT_EQ(window->GetViewport().PixelHeight, NewHeight);
    const std::vector<std::uint32_t> shown = VirtualXServer::ReadWindow(sdlWindow);
    ASSERT_EQ(shown.size(), size_t(NewWidth) * NewHeight);
    auto at = [&](int x, int y) { return shown[size_t(y) * NewWidth + size_t(x)]; };
    // The phone-shaped layout fits the new size, with bars at the sides.
    EXPECT_EQ(at(1, NewHeight / 2), 0x111418u);
    EXPECT_EQ(at(NewWidth / 2, 30), Backdrop);
    EXPECT_EQ(at(NewWidth / 2, NewHeight / 2 - 33), 0xFFFFFFu); // the panel, above its text

    // After it, a caret is again sent alone.
    SpoilWindowPixels();
    field->SetShowCaret(true);
    ASSERT_TRUE(window->Present());
    const std::vector<std::uint32_t> caret = VirtualXServer::ReadWindow(sdlWindow);
    EXPECT_GT(CountDifferent(shown, caret), 0);
    EXPECT_EQ(std::count(caret.begin(), caret.end(), Spoilt), 0);
}

} // namespace
