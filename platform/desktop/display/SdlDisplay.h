#pragma once

#include "platform/desktop/display/Display.h"
#include "platform/desktop/display/FontTextMeasurer.h"
#include "platform/desktop/display/UiRenderer.h"

#include <memory>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace Zorva {

// Both display kinds: a window with an accelerated renderer (software when there is none), or a
// software renderer drawing into an off-screen surface.
class SdlDisplay : public Display {
public:
    SdlDisplay(DisplayKind kind, int width, int height);
    ~SdlDisplay() override;

    bool IsOpen() const { return _renderer != nullptr; }

    void PumpEvents(Runtime& runtime) override;
    bool Present() override;
    bool SaveScreenshot(const std::string& path) override;
    std::shared_ptr<const Picture> CaptureScreen() override;
    bool IsVsynced() const override { return _vsync; }
    const Viewport& GetViewport() const override { return _viewport; }

private:
    void UpdateViewport();
    // Draws the UI and reads it back: the target surface (headless), else a new surface the caller
    // frees (`owned`). Null (and a log line) when the pixels cannot be read.
    SDL_Surface* DrawForCapture(SDL_Surface*& owned);
    void SyncTextInput();

    SDL_Window* _window = nullptr;
    SDL_Surface* _target = nullptr; // headless
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<UiRenderer> _ui;
    std::unique_ptr<FontTextMeasurer> _measurer; // installed while the display is open
    Viewport _viewport;
    bool _vsync = false;
    bool _mouseDown = false;
    bool _textInput = false;
    uint64_t _shown = 0; // the Revision of the picture on screen
    bool _stale = true;
};

} // namespace Zorva
