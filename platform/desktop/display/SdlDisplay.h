#pragma once

#include "platform/desktop/display/Display.h"
#include "platform/desktop/display/FontCache.h"
#include "platform/desktop/display/FontTextMeasurer.h"
#include "platform/desktop/display/UiRenderer.h"

#include <memory>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;

namespace Zorva {

// Both display kinds: a window with an accelerated renderer (software when there is none), or a
// software renderer drawing into an off-screen surface.
//
// A window keeps the frame it shows, so a change draws again only where it changed: the software
// renderer draws into the window's own pixels, which stay, and a present sends the window system
// only the rectangles drawn again; another renderer draws into a texture of the window's size,
// shown whole at each present. An OpenGL that rasterises on the processor gives way to the
// software renderer, unless a renderer was asked for by name (SDL_RENDER_DRIVER). Headless, the off-screen
// surface exists while a screenshot is taken (or, for tests that present headless, from the first present
// on).
class SdlDisplay : public Display {
public:
    SdlDisplay(DisplayKind kind, int width, int height);
    ~SdlDisplay() override;

    bool IsOpen() const { return _isOpen; }

    void PumpEvents(Runtime& runtime) override;
    bool Present() override;
    bool SaveScreenshot(const std::string& path) override;
    std::shared_ptr<const Picture> CaptureScreen() override;
    bool IsVsynced() const override { return _vsync; }
    uint64_t PresentCount() const override { return _presents; }
    bool WaitForEvent(std::chrono::milliseconds timeout) override;
    const Viewport& GetViewport() const override { return _viewport; }
    const DrawReport& LastDrawing() const override { return _lastDrawing; }

private:
    void OpenWindowFrame();
    bool OpenHeadlessTarget();
    void CloseHeadlessTarget();
    void ResetRenderer();
    void UpdateViewport();
    // Draws the UI and reads it back: the target surface (headless), else a new surface the caller
    // frees (`owned`). Null (and a log line) when the pixels cannot be read. Every capture ends with
    // EndCapture.
    SDL_Surface* DrawForCapture(SDL_Surface*& owned, bool& passing);
    void EndCapture(SDL_Surface* owned, bool passing);
    void SyncTextInput();
    // Draws what changed onto the kept frame (everything when it is stale); whether it drew.
    bool DrawFrame();
    void ShowFrame();
    // Sends the window system the rectangles the software renderer drew last; false when it could
    // not (the caller shows the whole frame).
    bool ShowDrawnRectangles();
    bool ReadFrame(SDL_Surface* into);

    SDL_Window* _window = nullptr;
    SDL_Surface* _target = nullptr; // headless
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _frame = nullptr; // the kept frame of a window renderer that keeps none itself
    std::unique_ptr<FontCache> _fonts;
    std::unique_ptr<UiRenderer> _ui;
    std::unique_ptr<FontTextMeasurer> _measurer; // installed while the display is open
    Viewport _viewport;
    DrawReport _lastDrawing;
    bool _isOpen = false;
    bool _vsync = false;
    bool _keepsFrame = false;     // what the renderer drew stays until it draws again
    bool _onWindowPixels = false; // the software renderer, drawing into the window's surface
    std::vector<SDL_Rect> _shownRects;
    bool _mouseDown = false;
    bool _textInput = false;
    uint64_t _shown = 0; // the Revision of the picture on screen
    bool _stale = true;
    uint64_t _presents = 0;
};

} // namespace Zorva
