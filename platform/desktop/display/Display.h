#pragma once

#include "platform/desktop/display/DrawReport.h"
#include "platform/base/LifeToken.h"
#include "platform/desktop/display/Viewport.h"
#include "platform/services/IScreenCapture.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace Zorva {

class Runtime;

enum class DisplayKind { Window, Headless };

// Where frames are shown and device events come from: a desktop window, or an off-screen
// picture for headless runs. It also hands out what it shows as a picture (the screen capture).
class Display : public IScreenCapture {
public:
    ~Display() override { _lifetime->Alive = false; }

    // Moves the window's pointer, touch, key and text events into the runtime's input; asks the
    // runtime to quit when the window closes.
    virtual void PumpEvents(Runtime& runtime) = 0;
    // Draws again what changed in the UI and shows it. Nothing is drawn when nothing changed since
    // it last drew (the UI model's Revision did not move and the window was not exposed), or when
    // what changed shows nothing new. Returns whether it drew.
    virtual bool Present() = 0;
    // Draws the current UI into a PNG file. False (and a log line) when it cannot be written.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    // Whether presenting waits for the screen's refresh (so the loop need not sleep).
    virtual bool IsVsynced() const = 0;
    // Frames shown so far: the presents that drew.
    virtual uint64_t PresentCount() const = 0;
    // Sleeps until a window event is queued or the time-out passes; true when one is queued. A
    // headless display has no events and returns false at once.
    virtual bool WaitForEvent(std::chrono::milliseconds timeout) = 0;
    virtual const Viewport& GetViewport() const = 0;
    // What the last drawing (a present or a screenshot) covered.
    virtual const DrawReport& LastDrawing() const = 0;

    // Ends with the display, for the registrations of what it hands out (the screen capture).
    const LifeTokenPtr& LifeTokenOf() const { return _lifetime; }

    // Opens the display; null (and a log line) when it cannot, e.g. no window system.
    static std::unique_ptr<Display> Create(DisplayKind kind, int width, int height);

private:
    LifeTokenPtr _lifetime = std::make_shared<LifeToken>();
};

} // namespace Zorva
