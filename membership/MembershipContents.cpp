#include "membership/MembershipContents.h"

#include "membership/BirthdayRewardScene.h"
#include "membership/CallsTab.h"
#include "membership/MyCardTab.h"
#include "membership/ProfileTab.h"

namespace Zorva {

MainSceneContents MembershipContents() {
    MainSceneContents contents;
    contents.Tabs[TabsEnum::MyCard] = BuildMyCardTab;
    contents.Tabs[TabsEnum::Profile] = BuildProfileTab;
    contents.Tabs[TabsEnum::Calls] = BuildCallsTab;
    // The tab's button shows only inside mini-apps and only to active members: the home menu shows
    // everyone their card.
    contents.HomeTop = BuildMembershipCards;
    return contents;
}

void RegisterMembershipScenes(SceneManager& scenes) {
    RegisterBirthdayRewardScene(scenes);
}

} // namespace Zorva
