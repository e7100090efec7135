#pragma once

namespace Zorva {

class Runtime;

// The automation's "clock DATE-TIME|system": stops the device's wall clock at that local time
// (ISO 8601, "2025-03-01" or "2025-03-01T09:30:00"), or gives it back to the system. What the app
// takes for "now" and "today" follows at once; the engine's own clock is not touched.
void RegisterClockCommand(Runtime& runtime);

} // namespace Zorva
