#pragma once

#include "mainview/MainSceneContents.h"

namespace Zorva {

class SceneManager;

// What membership puts into the main scene: the My Card, profile and calls tabs, and the cards at
// the top of the home menu.
MainSceneContents MembershipContents();
// The birthday reward's scene.
void RegisterMembershipScenes(SceneManager& scenes);

} // namespace Zorva
