#pragma once

namespace Zorva {

class Scene;
class SceneManager;

// "ZorvaMainScene": the main view controller with the overlay that stays above every screen (tab
// bar, header, message banner, loading view, mini-app close button) and the full-screen
// transition. Registers the signed-in home menu "LoggedInHomeMenu" as well.
void RegisterZorvaMainScene(SceneManager& scenes);
void BuildZorvaMainScene(Scene& scene);

} // namespace Zorva
