#pragma once

#include <chrono>
#include <functional>

namespace Zorva {

class Runtime;
class Display;
class DesktopServices;
class ScriptRunner;

// Decides how long the frame loop waits after a frame, and waits on what brings the next one:
// - a scene load or time fast-forwarded by a script: no wait;
// - something that runs in every frame (an animation, a routine polling each frame, a script's
//   condition): the next 60 Hz tick, none when presenting already waited for the screen;
// - otherwise the next due time (a delayed call, a routine's wake-up, a reachability test, the end
//   of a script's wait), or none at all.
// While a transfer or a decode is under way the wait is on that work, so its end is handled when it
// comes, not at the next tick; in a window for at most a tick, so input stays as quick. In a window
// with no work under way the wait is for the next input event. A quit signal ends any wait.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double FrameSeconds = 1.0 / 60.0;

    // window is null for a headless run; script may be null.
    FramePacer(Runtime& runtime, DesktopServices& services, Display* window, const ScriptRunner* script,
               std::function<bool()> quitRequested);

    // After a frame that began at frameStart: waits until the next frame is due.
    void WaitForNextFrame(Clock::time_point frameStart, bool presentedWithVsync);
    // The seconds of the last wait in which nothing was due, for Runtime::PassIdleTime; taken once.
    double TakeIdleSeconds();

private:
    void WaitUntil(Clock::time_point until, bool capAtTick);

    Runtime& _runtime;
    DesktopServices& _services;
    Display* _window;
    const ScriptRunner* _script;
    std::function<bool()> _quitRequested;
    double _idleSeconds = 0;
};

} // namespace Zorva
