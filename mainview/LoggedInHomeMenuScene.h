#pragma once

namespace Zorva {

class Scene;
class SceneManager;

// "LoggedInHomeMenu": the signed-in home menu, loaded additively over the main scene.
void RegisterLoggedInHomeMenuScene(SceneManager& scenes);
void BuildLoggedInHomeMenuScene(Scene& scene);

} // namespace Zorva
