#pragma once

#include "app/AppOptions.h"

namespace Zorva {

// Wires the runtime, the display and the automation, opens the first scene and runs frames
// until the app quits. Returns the process exit status.
int RunApp(const AppOptions& options);

} // namespace Zorva
