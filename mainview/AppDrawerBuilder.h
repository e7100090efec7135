#pragma once

#include "mainview/AppDrawerIconTable.h"

namespace Zorva {

class Button;
class GameObject;
class Scene;

// The app drawer of the home menu: the drawer's button at the bottom of the screen, the panel it
// raises with the two sets of icons (one tile per entry of the icon table), and the background that
// closes it. Built over everything else under parent, out of its layout.
void BuildAppDrawer(GameObject& parent);

// A tile of the drawer: a coloured face with the icon, its label under it, and (hidden) the pills of a
// feature in beta or in alpha, the note of a mini-app still to come and the sign of why it cannot be
// tapped. Its object carries the tile's button.
GameObject& MakeAppDrawerTile(GameObject& holder, const AppDrawerTileLook& look);

// The default set of the drawer in a built scene (null when the scene has no drawer): where other
// parts add tiles of their own.
GameObject* FindAppDrawerDefaultSet(Scene& scene);

} // namespace Zorva
