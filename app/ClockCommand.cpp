/*
 * Adds one automation command that swaps the device's wall clock for a fixed one, or removes the
 * replacement. The handler captures nothing and works through IWallClock's static device, so it
 * depends on no object's lifetime.
 */
#include "app/ClockCommand.h"

#include "platform/base/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ScriptCommands.h"
#include "platform/time/FixedWallClock.h"

#include <memory>

namespace Zorva {

void RegisterClockCommand(Runtime& runtime) {
    runtime.Commands().Register("clock", "clock DATE-TIME|system", [](const ScriptLine& l) {
        if (l.Words.size() != 2)
            return ScriptResult::Fail("usage");
        if (l.Words[1] == "system") {
            IWallClock::SetDevice(nullptr);
            return ScriptResult();
        }
        std::optional<DateTime> local = DateTime::TryParseIso(l.Words[1]);
        if (!local)
            return ScriptResult::Fail("DATE-TIME must read as ISO 8601 (2025-03-01T09:30:00), not '" +
                                      l.Words[1] + "'");
        // The date here is only a placeholder until SetLocalNow. The time zone name comes from the
        // clock in place, so it must be read before SetDevice replaces that clock.
        auto clock =
            std::make_shared<FixedWallClock>(DateTime(2000, 1, 1), IWallClock::Device()->TimeZoneName());
        clock->SetLocalNow(*local);
        IWallClock::SetDevice(clock);
        Log::Info("The wall clock stands at " + local->ToString("yyyy-MM-dd HH:mm:ss"));
        return ScriptResult();
    });
}

} // namespace Zorva
