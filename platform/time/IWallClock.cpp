/*
 * Keeps the process-wide device clock behind a mutex and creates the system clock on demand, when
 * Device finds none set.
 */
#include "platform/time/IWallClock.h"

#include "platform/time/SystemWallClock.h"

#include <mutex>

namespace Zorva {

namespace {

struct DeviceClockState {
    std::mutex Mutex;
    std::shared_ptr<IWallClock> Clock;
};

DeviceClockState& State() {
    static DeviceClockState state;
    return state;
}

} // namespace

std::shared_ptr<IWallClock> IWallClock::Device() {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    if (!state.Clock)
        state.Clock = std::make_shared<SystemWallClock>();
    // The returned shared pointer keeps this clock alive for the caller even if SetDevice replaces
    // it meanwhile.
    return state.Clock;
}

void IWallClock::SetDevice(std::shared_ptr<IWallClock> clock) {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Clock = std::move(clock);
}

} // namespace Zorva
