#pragma once

namespace Zorva {

class SceneManager;

// "Showcase": a small screen that shows the runtime's controls at work (a button that changes a
// text, an input field, a switch and an animated cover). It is the first screen until the app's
// own start-up screens exist, and the scene the shell's end-to-end tests drive.
void RegisterShowcaseScene(SceneManager& scenes);

} // namespace Zorva
