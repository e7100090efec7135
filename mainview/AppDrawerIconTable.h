#pragma once

#include "mainview/AppDrawerEnums.h"
#include "platform/engine/Math.h"

#include <span>

namespace Zorva {

// Which of the drawer's two sets an icon is in.
enum class AppDrawerSet { Default, Secret };

// How a drawer tile looks: its object's name, the term of its label, its icon and the colour behind it.
struct AppDrawerTileLook {
    const char* Name;
    const char* LabelTerm;
    char32_t Icon;
    Color Face;
};

// One mini-app icon of the drawer, with the settings its rules read.
struct AppDrawerIconSpec {
    AppDrawerTileLook Look; // Look.Name is also the feature name of the release checks
    int AppId;              // a MiniAppId
    const char* Scene;
    AppActivateTriggerEnum WhenActive;
    AppOnlineRequirementTriggerEnum Online;
    bool FollowsRelease;
    AppDrawerSet Set = AppDrawerSet::Default;
};

// The drawer's mini-app icons, in the order they show. A mini-app joins the drawer with one entry
// here; its icon shows that it is coming soon until the build has its scene.
std::span<const AppDrawerIconSpec> AppDrawerIcons();

} // namespace Zorva
