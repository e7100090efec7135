#pragma once

namespace Zorva {

class SceneManager;

// "Showcase": a small screen that shows the runtime's controls at work (a button that changes a
// text, an input field, a switch and an animated cover): the scene the shell's end-to-end tests
// drive, opened with --scene Showcase or the automation's load-scene.
void RegisterShowcaseScene(SceneManager& scenes);

} // namespace Zorva
