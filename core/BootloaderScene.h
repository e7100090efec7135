#pragma once

#include "core/BuildConfiguration.h"

namespace Zorva {

class SceneManager;

// "Bootloader": the first scene. It holds the application manager, the network monitor and the
// start-up screen, which downloads the settings and hands over to "ZorvaMainScene".
void RegisterBootloaderScene(SceneManager& scenes, const BuildConfiguration& configuration);

constexpr const char* BootloaderSceneName = "Bootloader";

} // namespace Zorva
