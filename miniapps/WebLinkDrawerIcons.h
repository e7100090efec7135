#pragma once

namespace Zorva {

class Scene;
class SceneManager;

// The drawer's web-link icons: the day planner, the restaurant's menu and the online store, after the
// mini-apps of the default set. The addresses of the first two come from the settings.
void AddWebLinkDrawerIcons(Scene& homeMenu);
void RegisterWebLinkDrawerIcons(SceneManager& scenes);

// The settings that hold the day planner's and the restaurant menu's addresses.
inline constexpr const char* PlanYourDayUrlSetting = "PlanYourDayUrl";
inline constexpr const char* RestaurantMenuUrlSetting = "RestaurantMenuUrl";

} // namespace Zorva
