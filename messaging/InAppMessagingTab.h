#pragma once

namespace Zorva {

class Scene;
class SceneManager;

// The inbox in the main scene's messages panel: its list under a bar with the undo button, and the
// viewer over them.
void BuildInAppMessagingTab(Scene& mainScene);
// Adds the inbox to "ZorvaMainScene" whenever that scene is built.
void RegisterInAppMessagingTab(SceneManager& scenes);

} // namespace Zorva
