/*
 * Extends the home menu scene with three more tiles in the app drawer's default set, in the order
 * planner, restaurant, store. The first two use scripts that open a web page and differ here only
 * in the preference holding the address. The store tile has its own script, which goes through the
 * main view controller.
 */
#include "miniapps/WebLinkDrawerIcons.h"

#include "mainview/AppDrawerBuilder.h"
#include "mainview/MainViewManagerScript.h"
#include "miniapps/OnlineShoppingMiniAppScript.h"
#include "miniapps/PlanYourDayAtMuseumMiniAppScript.h"
#include "miniapps/RestaurantMenuMiniAppScript.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/MaterialIcons.h"

namespace Zorva {

void AddWebLinkDrawerIcons(Scene& homeMenu) {
    GameObject* set = FindAppDrawerDefaultSet(homeMenu);
    if (!set) {
        Log::Warning("The home menu has no app drawer: no web-link icons");
        return;
    }
    constexpr AppDrawerTileLook planner{"PlanYourDay", "AppDrawer App PlanYourDay", Icons::EventNote,
                                        Color::FromHex(0x2B8FD6)};
    constexpr AppDrawerTileLook restaurant{"RestaurantMenu", "AppDrawer App RestaurantMenu",
                                           Icons::Restaurant, Color::FromHex(0xD9822B)};
    constexpr AppDrawerTileLook store{"OnlineStore", "AppDrawer App OnlineStore", Icons::Storefront,
                                      Color::FromHex(0x2E3C5E)};
    // The preference name must be set before the script's Start, which reads the address once and
    // hides the tile if it is empty.
    MakeAppDrawerTile(*set, planner).AddComponent<PlanYourDayAtMuseumMiniAppScript>()._urlPreferenceName =
        PlanYourDayUrlSetting;
    MakeAppDrawerTile(*set, restaurant).AddComponent<RestaurantMenuMiniAppScript>()._urlPreferenceName =
        RestaurantMenuUrlSetting;
    // This tile needs no address setting, so it is not hidden for lack of one.
    MakeAppDrawerTile(*set, store).AddComponent<OnlineShoppingMiniAppScript>();
}

void RegisterWebLinkDrawerIcons(SceneManager& scenes) {
    scenes.Extend(MainViewManagerScript::HomeMenuScene, AddWebLinkDrawerIcons);
}

} // namespace Zorva
