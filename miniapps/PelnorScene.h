#pragma once

namespace Zorva {

class Scene;
class SceneManager;

// The member publication's scene: a title with the back button, the issues as cover cards in a
// grid, and the message shown when the issues could not be fetched.
void BuildPelnorScene(Scene& scene);
void RegisterPelnorScene(SceneManager& scenes);

} // namespace Zorva
