#pragma once

#include "mainview/MainSceneContents.h"

namespace Zorva {

class Scene;
class SceneManager;

// "LoggedInHomeMenu": the signed-in home menu, loaded additively over the main scene. `top` fills the
// place between its welcome and its menu rows.
void RegisterLoggedInHomeMenuScene(SceneManager& scenes, MainSceneContents::Builder top = {});
void BuildLoggedInHomeMenuScene(Scene& scene, const MainSceneContents::Builder& top = {});

} // namespace Zorva
