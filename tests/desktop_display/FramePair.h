#pragma once

#include "platform/desktop/display/UiRenderer.h"
#include "platform/desktop/display/Viewport.h"

#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Renderer;

namespace Zorva::Testing {

// Two software targets of one size: on one the UI is drawn change by change (only where it
// changed), on the other it is drawn whole, afresh, whenever the two are compared.
class FramePair {
public:
    FramePair(int width, int height);
    ~FramePair();
    FramePair(const FramePair&) = delete;
    FramePair& operator=(const FramePair&) = delete;

    // Draws what changed onto the kept frame; whether anything was drawn.
    bool DrawChanges();
    const DrawReport& LastDrawing() const { return _kept->LastDrawing(); }
    // Draws the whole UI on the other target with a new renderer, and tells where the two
    // differ: empty when every pixel is the same.
    std::string Differences();

    const Viewport& View() const { return _view; }

private:
    SDL_Surface* _keptSurface = nullptr;
    SDL_Renderer* _keptRenderer = nullptr;
    SDL_Surface* _wholeSurface = nullptr;
    SDL_Renderer* _wholeRenderer = nullptr;
    std::unique_ptr<UiRenderer> _kept;
    Viewport _view;
};

} // namespace Zorva::Testing
