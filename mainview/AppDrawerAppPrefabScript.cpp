/*
 * Decides for one drawer icon whether it is shown, whether it can be tapped and what a tap does.
 * Start and each profile announcement lead to CheckIfIAmActive, which ends in either ActivateApp
 * or DeactivateApp; these keep the object's visibility, the controller's registration and the
 * drawer's list in step. Whether a shown icon can be tapped comes from GetActiveState, which reads
 * the network status afresh at each call and so is asked again at the tap.
 */
#include "mainview/AppDrawerAppPrefabScript.h"

#include "core/ApplicationManagerScript.h"
#include "core/NetworkStatusEnum.h"
#include "core/SharedToolsScript.h"
#include "mainview/AppDrawerScript.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/Text.h"

namespace Zorva {

std::string AppDrawerAppPrefabScript::MiniAppIdName(int appId) {
    switch (MiniAppId(appId)) {
    case MiniAppId::Discounts:
        return "Discounts";
    case MiniAppId::Badges:
        return "Badges";
    case MiniAppId::ElfTour:
        return "ElfTour";
    case MiniAppId::StatesTour:
        return "StatesTour";
    case MiniAppId::HugManTour:
        return "HugManTour";
    case MiniAppId::BehindTheScenesTour:
        return "BehindTheScenesTour";
    case MiniAppId::RarorAzeDirur:
        return "RarorAzeDirur";
    case MiniAppId::Pelnor:
        return "Pelnor";
    case MiniAppId::BirthdayReward:
        return "BirthdayReward";
    }
    // An id outside the enum ends up here, since the switch has no default; Start then has only an
    // empty name to build a description from.
    return "";
}

void AppDrawerAppPrefabScript::Start() {
    if (auto* controller = MainViewManagerScript::Instance())
        controller->OnUpdateProfileEvent.Subscribe(
            this, [this](std::shared_ptr<ProfileEntity> profile, bool isMember) {
                OnProfileUpdatedTriggered(profile, isMember);
            });
    if (Button* button = _iconButton.Get())
        button->OnClick.Subscribe(this, [this] { OnAppIconClicked(); });
    // A description set beforehand wins; the name made from the id only fills a gap. This has to
    // come before the activity check at the end of Start, because ActivateApp registers the
    // description.
    if (_miniAppDescription.empty())
        _miniAppDescription = SharedToolsScript::ConvertCamelCaseToSpacedString(MiniAppIdName(_miniAppID));
    // Decided once, at the start: an icon without its scene is still shown and registered, only
    // marked, and its tap leads to the drawer's note.
    if (GameObject* soon = _comingSoonOverlay.Get())
        soon->SetActive(!IsSceneBuilt());
    // An icon that comes into being after the last profile announcement (the hidden set, shown for the
    // first time) decides once from the stored status, so it is never shown undecided.
    if (auto* controller = MainViewManagerScript::Instance())
        CheckIfIAmActive(controller->GetPreference<int>("MembershipStatus", 0) == 0);
}

void AppDrawerAppPrefabScript::OnProfileUpdatedTriggered(const std::shared_ptr<ProfileEntity>&,
                                                         bool isMember) {
    CheckIfIAmActive(isMember);
}

// Hiding conditions are checked one after the other, membership before release, and each one
// returns at once; only an icon that passes them all reaches ActivateApp. For example, a member's
// HideApp icon is deactivated before its release is looked at.
void AppDrawerAppPrefabScript::CheckIfIAmActive(bool isMember) {
    switch (_whenAmIActive) {
    case AppActivateTriggerEnum::Always:
    // The ShowApp variant is not hidden from anyone here; GetActiveState is what keeps it from
    // being tapped.
    case AppActivateTriggerEnum::DoesNotHaveActiveMembershipShowApp:
        break;
    case AppActivateTriggerEnum::HasActiveMembership:
        if (!isMember) {
            DeactivateApp();
            return;
        }
        break;
    case AppActivateTriggerEnum::DoesNotHaveActiveMembershipHideApp:
        if (isMember) {
            DeactivateApp();
            return;
        }
        break;
    // A trigger value that no case handles hides the icon rather than showing it.
    default:
        DeactivateApp();
        return;
    }
    auto* manager = ApplicationManagerScript::Instance();
    // The release is looked up by the object's name, so renaming the object changes which feature
    // is asked about. Without a manager the check is skipped and the icon stays visible.
    if (_followFeaturesReleaseVisibility && manager && !manager->IsFeatureVisibleByRelease(Owner().Name())) {
        DeactivateApp();
        return;
    }
    ActivateApp();
}

AppActiveStateEnum AppDrawerAppPrefabScript::GetActiveState() const {
    // Such an icon is shown to everyone and can be tapped by no one.
    if (_whenAmIActive == AppActivateTriggerEnum::DoesNotHaveActiveMembershipShowApp)
        return AppActiveStateEnum::NoninteractableRequiresMembership;
    const bool online = ApplicationManagerScript::NetworkIsOnline;
    // The kind of network is kept apart from the online flag: the wireless and carrier rules
    // compare only the kind, the any-online and offline rules read only the flag.
    const auto kind = NetworkStatusEnum(ApplicationManagerScript::NetworkCarrier);
    switch (_onlineRequirement) {
    case AppOnlineRequirementTriggerEnum::RequiresAnyOnline:
        return online ? AppActiveStateEnum::Interactable : AppActiveStateEnum::NoninteractableOnlineRequired;
    case AppOnlineRequirementTriggerEnum::RequiresOnlineWireless:
        return kind == NetworkStatusEnum::OnlineViaLocal
                   ? AppActiveStateEnum::Interactable
                   : AppActiveStateEnum::NoninteractableOnlineWirelessRequired;
    case AppOnlineRequirementTriggerEnum::RequiresOnlineCarrier:
        return kind == NetworkStatusEnum::OnlineViaCarrier
                   ? AppActiveStateEnum::Interactable
                   : AppActiveStateEnum::NoninteractableOnlineCarrierRequired;
    case AppOnlineRequirementTriggerEnum::RequiresOffline:
        return online ? AppActiveStateEnum::NoninteractableOfflineRequired : AppActiveStateEnum::Interactable;
    default:
        return AppActiveStateEnum::Interactable;
    }
}

void AppDrawerAppPrefabScript::ActivateApp() {
    AppActiveStateEnum state = GetActiveState();
    // This is the button on the icon's own object, which may differ from _iconButton, the one
    // whose click is handled.
    if (auto* button = Owner().GetComponent<Button>())
        button->SetInteractable(state == AppActiveStateEnum::Interactable);
    ShowState(state);
    ShowReleaseOverlay();
    Owner().SetActive(true);
    // Registered whatever the state is, so an icon that is shown but locked or waiting for a
    // network is known to the controller too.
    if (auto* controller = MainViewManagerScript::Instance())
        controller->RegisterApp(_appSceneName, _miniAppID, _miniAppDescription);
    if (auto* drawer = AppDrawerScript::Instance())
        drawer->AddAppToList(Owner());
}

// Undoes ActivateApp: the registration, the visibility and the place in the drawer's list all go
// together. It also runs for an icon that was never activated, such as a member-only one at a
// guest's first check.
void AppDrawerAppPrefabScript::DeactivateApp() {
    if (auto* controller = MainViewManagerScript::Instance())
        controller->UnRegisterApp(_miniAppID);
    Owner().SetActive(false);
    if (auto* drawer = AppDrawerScript::Instance())
        drawer->RemoveAppFromList(Owner());
}

void AppDrawerAppPrefabScript::OnAppIconClicked() {
    // The tap target may be another button than the one the rule turns off: the state decides.
    AppActiveStateEnum state = GetActiveState();
    if (state != AppActiveStateEnum::Interactable) {
        Log::Info("Mini app " + std::to_string(_miniAppID) + " not opened: state " +
                  std::to_string(int(state)));
        return;
    }
    // Tested after the state, so a locked icon whose scene is also absent only logs the refusal
    // and does not bring up the coming-soon note.
    if (!IsSceneBuilt()) {
        Log::Info("Mini app " + std::to_string(_miniAppID) + " not opened: no scene " + _appSceneName +
                  " yet");
        if (auto* drawer = AppDrawerScript::Instance())
            drawer->ShowComingSoon(_labelTerm);
        return;
    }
    auto app = std::make_shared<MiniAppSceneIdEntity>(
        MiniAppSceneIdEntity{_miniAppID, _miniAppDescription, _appSceneName});
    if (auto* controller = MainViewManagerScript::Instance())
        controller->LoadMiniApp(app, nullptr);
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->ScreenVisitTracking(_appSceneName);
}

bool AppDrawerAppPrefabScript::IsSceneBuilt() const {
    return GetRuntime().Scenes().IsRegistered(_appSceneName);
}

void AppDrawerAppPrefabScript::ShowReleaseOverlay() {
    auto* manager = ApplicationManagerScript::Instance();
    // Without a manager the feature counts as Official, which turns both pills off. As both
    // compare against the same channel, at most one of them is shown.
    FeatureReleaseEnum channel =
        manager ? manager->GetFeatureReleaseOverlay(Owner().Name()) : FeatureReleaseEnum::Official;
    if (GameObject* alpha = _alphaOverlaySprite.Get())
        alpha->SetActive(channel == FeatureReleaseEnum::Alpha);
    if (GameObject* beta = _betaOverlaySprite.Get())
        beta->SetActive(channel == FeatureReleaseEnum::Beta);
}

void AppDrawerAppPrefabScript::ShowState(AppActiveStateEnum state) {
    Text* badge = _stateBadge.Get();
    if (!badge)
        return;
    // Zero stands for no sign, which is what an interactable icon keeps; it hides the disc at the
    // end.
    char32_t sign = 0;
    switch (state) {
    case AppActiveStateEnum::Interactable:
        break;
    case AppActiveStateEnum::NoninteractableRequiresMembership:
        sign = Icons::Lock;
        break;
    case AppActiveStateEnum::NoninteractableOnlineWirelessRequired:
        sign = Icons::Wifi;
        break;
    case AppActiveStateEnum::NoninteractableOnlineCarrierRequired:
        sign = Icons::SignalCellular;
        break;
    // NoninteractableOnlineRequired and NoninteractableOfflineRequired both come here and share
    // the one sign.
    default:
        sign = Icons::CloudOff;
        break;
    }
    // Without a sign the old text is left in place, as the disc around it is hidden anyway.
    if (sign)
        badge->SetText(Icons::Utf8(sign));
    // The sign sits in a disc of its own.
    GameObject* disc = badge->Owner().Parent();
    (disc ? *disc : badge->Owner()).SetActive(sign != 0);
}

} // namespace Zorva
