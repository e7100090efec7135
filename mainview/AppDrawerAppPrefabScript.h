#pragma once

#include "mainview/AppDrawerEnums.h"
#include "mainview/MainViewEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>

namespace Zorva {

class Button;
class GameObject;
class Text;
struct ProfileEntity;

// One icon of the app drawer. Each time the user's profile is announced it decides, from its own
// settings, the membership and the network, whether it is shown and whether it can be tapped; a shown
// icon registers its mini-app with the main view controller, and a tap loads it.
class AppDrawerAppPrefabScript : public Component {
public:
    // Settings (the object's name is the icon's feature name for the release checks).
    int _miniAppID = 0;              // a MiniAppId
    std::string _miniAppDescription; // filled from the id's name when empty
    AppActivateTriggerEnum _whenAmIActive = AppActivateTriggerEnum::Always;
    AppOnlineRequirementTriggerEnum _onlineRequirement = AppOnlineRequirementTriggerEnum::DoesNotMatter;
    AppAccessTypeEnum ActiveType = AppAccessTypeEnum::Everyone;
    bool _followFeaturesReleaseVisibility = false;
    std::string _appSceneName;
    // The tap target (optional); the icon's own button on its object is the one made (non-)interactable.
    Ref<Button> _iconButton;
    // What the icon shows of itself: the pill of a feature in alpha or in beta, the note of a mini-app
    // whose scene is not in this build yet, and the sign of why it cannot be tapped.
    Ref<GameObject> _alphaOverlaySprite;
    Ref<GameObject> _betaOverlaySprite;
    Ref<GameObject> _comingSoonOverlay;
    Ref<Text> _stateBadge;
    // The term of its label, for the drawer's note when its mini-app is not here yet.
    std::string _labelTerm;

    void OnProfileUpdatedTriggered(const std::shared_ptr<ProfileEntity>& profile, bool isMember);
    void CheckIfIAmActive(bool isMember);
    AppActiveStateEnum GetActiveState() const;
    void ActivateApp();
    void DeactivateApp();
    void OnAppIconClicked();

    // Whether this build has the mini-app's scene.
    bool IsSceneBuilt() const;

    // "RarorAzeDirur" for 201; empty for an id the app gives no name.
    static std::string MiniAppIdName(int appId);

protected:
    void Start() override;

private:
    void ShowReleaseOverlay();
    void ShowState(AppActiveStateEnum state);
};

} // namespace Zorva
