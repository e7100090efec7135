/*
 * Connects a button to the birthday mini-app. Start registers the app's scene, id and title with
 * the main view controller, if there is one, and subscribes the click; a click then asks the same
 * controller to load the app by that id.
 */
#include "membership/BirthdayRewardButtonScript.h"

#include "mainview/MainViewManagerScript.h"
#include "mainview/MainViewTopBarTabViewScript.h"
#include "membership/BirthdayRewardScene.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Zorva {

void BirthdayRewardButtonScript::Start() {
    if (auto* controller = MainViewManagerScript::Instance())
        controller->RegisterApp(BirthdayRewardSceneName, int(MiniAppId::BirthdayReward), "Birthday reward");
    if (auto* button = Owner().GetComponent<Button>())
        button->OnClick.Subscribe(this, [this] { OnBirthdayRewardClicked(); });
}

void BirthdayRewardButtonScript::OnBirthdayRewardClicked() {
    if (auto* tab = Owner().GetComponentInParent<MainViewTopBarTabViewScript>())
        tab->CloseMe();
    auto* controller = MainViewManagerScript::Instance();
    if (!controller)
        return;
    // Already open: closing the tab shows it.
    auto running = controller->GetActiveMiniApp();
    // The pointer is tested first because no mini-app may be active.
    if (running && running->AppId == int(MiniAppId::BirthdayReward))
        return;
    controller->LoadMiniApp(int(MiniAppId::BirthdayReward), std::nullopt);
}

} // namespace Zorva
