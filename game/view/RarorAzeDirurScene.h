#pragma once

#include <string>

namespace Zorva {
class Scene;
class SceneManager;
} // namespace Zorva

namespace Kolvar {

// The scene of the falling-block mini-app.
inline constexpr const char* RarorAzeDirurSceneName = "RarorAzeDirur";

// Registers the scene; its sounds come from the repository's assets/sounds/game folder.
void RegisterRarorAzeDirurScene(Zorva::SceneManager& scenes);
// Registers the scene with its sounds taken from soundsDirectory.
void RegisterRarorAzeDirurScene(Zorva::SceneManager& scenes, std::string soundsDirectory);

// Fills a scene with the game: the well, the preview, the score and level, the pause button,
// the on-screen buttons, the alert and the settings panel, wired to one GameController.
void BuildRarorAzeDirurScene(Zorva::Scene& scene, const std::string& soundsDirectory);

} // namespace Kolvar
