#pragma once

#include "mainview/MainSceneContents.h"

namespace Zorva {

class Scene;
class SceneManager;

// "ZorvaMainScene": the main view controller with the overlay that stays above every screen (tab
// bar, header, message banner, loading view, mini-app close button) and the full-screen
// transition. Registers the signed-in home menu "LoggedInHomeMenu" as well. The features' contents
// fill the tabs and the top of the home menu.
void RegisterZorvaMainScene(SceneManager& scenes, MainSceneContents contents = {});
void BuildZorvaMainScene(Scene& scene, const MainSceneContents& contents = {});

} // namespace Zorva
