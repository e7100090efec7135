/*
 * Supplies the drawer's icon settings as one constant table, read through a span that gives
 * callers a view of the rows and not a copy. Nothing here decides whether an icon shows or can be
 * tapped: each row only carries the values such rules need, together with the look, mini-app id
 * and scene name.
 */
#include "mainview/AppDrawerIconTable.h"

#include "mainview/MainViewEnums.h"
#include "platform/ui/MaterialIcons.h"

#include <iterator>

namespace Zorva {

namespace {

using Trigger = AppActivateTriggerEnum;
using Online = AppOnlineRequirementTriggerEnum;

// The rows are filled by position, so a value must stay in the order of AppDrawerIconSpec's
// fields: look, id, scene, membership trigger, network need, release flag, set. A row that stops
// after the release flag gets AppDrawerSet::Default. The Discounts row, for example, reads as
// members only, any network, release checks followed, default set.
constexpr AppDrawerIconSpec Table[] = {
    {{"Discounts", "AppDrawer App Discounts", Icons::LocalOffer, Color::FromHex(0xE4572E)},
     int(MiniAppId::Discounts),
     "Discounts",
     Trigger::HasActiveMembership,
     Online::RequiresAnyOnline,
     true},
    {{"Pelnor", "AppDrawer App Pelnor", Icons::AutoStories, Color::FromHex(0xC2334D)},
     int(MiniAppId::Pelnor),
     "Pelnor",
     Trigger::HasActiveMembership,
     Online::RequiresAnyOnline,
     true},
    {{"ElfTour", "AppDrawer App ElfTour", Icons::Explore, Color::FromHex(0x2E9E6B)},
     int(MiniAppId::ElfTour),
     "ElfTour",
     Trigger::Always,
     Online::DoesNotMatter,
     true},
    {{"StatesTour", "AppDrawer App StatesTour", Icons::TravelExplore, Color::FromHex(0x3B6CF6)},
     int(MiniAppId::StatesTour),
     "StatesTour",
     Trigger::Always,
     Online::DoesNotMatter,
     true},
    {{"HugManTour", "AppDrawer App HugManTour", Icons::Hiking, Color::FromHex(0x8E5BD8)},
     int(MiniAppId::HugManTour),
     "HugManTour",
     Trigger::Always,
     Online::DoesNotMatter,
     true},
    {{"Badges", "AppDrawer App Badges", Icons::EmojiEvents, Color::FromHex(0xD99A1E)},
     int(MiniAppId::Badges),
     "Badges",
     Trigger::Always,
     Online::DoesNotMatter,
     true},
    {{"RarorAzeDirur", "AppDrawer App RarorAzeDirur", Icons::SportsEsports, Color::FromHex(0x1C2550)},
     int(MiniAppId::RarorAzeDirur),
     "RarorAzeDirur",
     Trigger::Always,
     Online::DoesNotMatter,
     true},
    // The birthday reward: its scene, "BirthdayReward", comes with the member card's screens.
    {{"BirthdayReward", "AppDrawer App BirthdayReward", Icons::Cake, Color::FromHex(0xE0559B)},
     int(MiniAppId::BirthdayReward),
     "BirthdayReward",
     Trigger::HasActiveMembership,
     Online::DoesNotMatter,
     true},
    // The hidden set: a tour of the stores and workshops, on the museum's own network.
    {{"BehindTheScenesTour", "AppDrawer App BehindTheScenesTour", Icons::TheaterComedy,
      Color::FromHex(0x167F8C)},
     int(MiniAppId::BehindTheScenesTour),
     "BehindTheScenesTour",
     Trigger::HasActiveMembership,
     Online::RequiresOnlineWireless,
     true,
     AppDrawerSet::Secret},
};

} // namespace

// The table has static storage, so the span and the strings its rows point to stay valid for the
// whole run, and callers must not free them.
std::span<const AppDrawerIconSpec> AppDrawerIcons() {
    return {std::begin(Table), std::end(Table)};
}

} // namespace Zorva
