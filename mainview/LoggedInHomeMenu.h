#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Singleton.h"
#include "platform/services/AudioClip.h"

#include <memory>

namespace Zorva {

class Button;
class Canvas;
class GameObject;
class Image;
struct ProfileEntity;

// The signed-in home menu, the first screen after sign-in: the way to My Tickets and the floor
// maps. It shows the overlay tabs and refreshes the profile each time the app comes back to it.
class LoggedInHomeMenu : public Component, public Singleton<LoggedInHomeMenu> {
public:
    Ref<Button> _myTicketsButton;
    Ref<Button> _mapButton;
    Ref<Button> _shoppingButton;
    Ref<Button> _closeMapButton;
    Ref<GameObject> _mapViewPanel;
    Ref<Image> _level1MapImage;
    Ref<Image> _level2MapImage;
    Ref<Image> _level3MapImage;
    // The menu's UI layer; its drawing order is 50 while the menu is the open screen.
    Ref<Canvas> _myCanvas;

    AudioClipPtr _loggedInViewIntroClip;
    AudioClipPtr _buttonClickClip;

    static constexpr const char* MyTicketsScene = "MyTickets";
    static constexpr int OpenSortingOrder = 50;
    static constexpr float MapFadeSeconds = 0.5f;

    // Prepares the menu each time the app returns to it.
    void InitView();
    void UpdateProfileFromRemote();
    void LoadMaps();
    void OnMyTicketsButtonClicked();
    void OnMapButtonClicked();
    void CloseMapPanel();
    void MainViewProfileUpdateDetected(const std::shared_ptr<ProfileEntity>& profile,
                                       bool isActiveMembership);

protected:
    void Awake() override;
    void Start() override;

private:
    Routine LoadMyTickets();
    void LoadMap(const char* preference, Image* image);
    void SetSortingOrder(int order);

    Subscription _languageChanged;
};

} // namespace Zorva
