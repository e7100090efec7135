#pragma once

#include <memory>
#include <string>

namespace Zorva {

// One mini-app that may be loaded: its id (a MiniAppId), description and scene.
struct MiniAppSceneIdEntity {
    int AppId = 0;
    std::string AppDescription;
    std::string AppScene;
};

using MiniAppSceneIdEntityPtr = std::shared_ptr<MiniAppSceneIdEntity>;

} // namespace Zorva
