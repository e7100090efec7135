#include "app/FramePacer.h"

#include "app/DesktopServices.h"
#include "app/ScriptRunner.h"
#include "platform/desktop/display/Display.h"
#include "platform/engine/Runtime.h"

#include <algorithm>

namespace Zorva {

namespace {

constexpr auto Tick = std::chrono::duration_cast<FramePacer::Clock::duration>(
    std::chrono::duration<double>(FramePacer::FrameSeconds));
// SDL's wait for an event does not end on a signal: it waits in slices this long.
constexpr auto EventSlice = std::chrono::milliseconds(250);

// A wait's length; a long one is cut into minutes (the loop waits again).
std::chrono::milliseconds Milliseconds(FramePacer::Clock::duration d) {
    constexpr auto longest = std::chrono::milliseconds(60'000);
    if (d >= longest)
        return longest;
    return std::max(std::chrono::milliseconds(0), std::chrono::ceil<std::chrono::milliseconds>(d));
}

} // namespace

FramePacer::FramePacer(Runtime& runtime, DesktopServices& services, Display* window,
                       const ScriptRunner* script, std::function<bool()> quitRequested)
    : _runtime(runtime), _services(services), _window(window), _script(script),
      _quitRequested(std::move(quitRequested)) {}

double FramePacer::TakeIdleSeconds() {
    return std::exchange(_idleSeconds, 0.0);
}

void FramePacer::WaitForNextFrame(Clock::time_point frameStart, bool presentedWithVsync) {
    _idleSeconds = 0;
    if (_runtime.IsQuitRequested() || _quitRequested() || _runtime.Scenes().HasPendingWork())
        return;
    const double now = _runtime.Time();
    double due = _runtime.NextDueTime();
    if (_script)
        due = std::min(due, _script->NextDueTime());
    const Clock::time_point start = Clock::now();
    if (due <= now) {
        // Something runs in every frame.
        if (!presentedWithVsync)
            WaitUntil(frameStart + Tick, false);
        return;
    }
    Clock::time_point until = Clock::time_point::max();
    if (due != Runtime::Never)
        until = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(due - now));
    WaitUntil(until, _window != nullptr);
    // Nothing was due meanwhile: the time passes whole, not as one frame's clamped delta.
    _idleSeconds = std::chrono::duration<double>(Clock::now() - start).count();
}

void FramePacer::WaitUntil(Clock::time_point until, bool capAtTick) {
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (now >= until || _quitRequested())
            return;
        if (_services.HasPendingWork()) {
            // A window keeps its input as quick as at 60 frames a second.
            Clock::time_point end = capAtTick ? std::min(until, now + Tick) : until;
            _services.WaitForWork(Milliseconds(end - now), _quitRequested);
            return;
        }
        if (_window) {
            if (_window->WaitForEvent(Milliseconds(std::min<Clock::duration>(until - now, EventSlice))))
                return;
            continue;
        }
        // Headless: a sleep that a signal ends.
        _services.WaitForWork(Milliseconds(until - now), _quitRequested);
    }
}

} // namespace Zorva
