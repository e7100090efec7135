#pragma once

namespace Zorva {

class SceneManager;

// "ZorvaMainScene": the main scene the start-up hands over to. For now it greets the visitor;
// the main view controller and its overlay build on it.
void RegisterZorvaMainScene(SceneManager& scenes);

} // namespace Zorva
