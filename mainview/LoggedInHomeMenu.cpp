/*
 * Runs the home menu: it wires the buttons, refreshes the login and profile, loads the floor maps
 * and opens the tickets screen over the menu. Start subscribes to the controller's events before
 * InitView asks for the profile, so an update that follows finds its handler in place. Work that
 * finishes later, such as the login answer or a map picture, holds a Ref and checks it before use.
 * The controller and the managers are looked up at each use and may be absent.
 */
#include "mainview/LoggedInHomeMenu.h"

#include "core/ApplicationManagerScript.h"
#include "core/SharedToolsScript.h"
#include "core/SoundEffectManagerScript.h"
#include "entities/account/AccountLoginResponseEntity.h"
#include "mainview/InitialisableView.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/i18n/Localisation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace Zorva {

void LoggedInHomeMenu::Awake() {
    ClaimInstance();
}

void LoggedInHomeMenu::Start() {
    if (Instance() != this)
        return; // a second menu, on its way out
    auto* controller = MainViewManagerScript::Instance();
    if (controller)
        controller->OnUpdateProfileEvent.Subscribe(
            this, [this](std::shared_ptr<ProfileEntity> profile, bool isActiveMembership) {
                MainViewProfileUpdateDetected(profile, isActiveMembership);
            });
    if (Localisation* texts = Localisation::Current()) {
        // Drops the subscription kept from an earlier run before making a new one, so one language
        // change does not ask for the profile twice.
        texts->OnLanguageChanged.Unsubscribe(_languageChanged);
        _languageChanged = texts->OnLanguageChanged.Subscribe(this, [] {
            if (auto* c = MainViewManagerScript::Instance())
                c->GetProfile();
        });
    }
    // Makes the given method the button's only click handler; handlers already on it are cleared
    // so that a click acts once. A button that is not set is skipped.
    auto replaceClick = [this](Button* button, void (LoggedInHomeMenu::*handler)()) {
        if (!button)
            return;
        button->OnClick.Clear();
        button->OnClick.Subscribe(this, [this, handler] { (this->*handler)(); });
    };
    replaceClick(_myTicketsButton.Get(), &LoggedInHomeMenu::OnMyTicketsButtonClicked);
    // Shown once the app has the tickets screen.
    if (Button* tickets = _myTicketsButton.Get())
        tickets->Owner().SetActive(GetRuntime().Scenes().IsRegistered(MyTicketsScene));
    replaceClick(_mapButton.Get(), &LoggedInHomeMenu::OnMapButtonClicked);
    replaceClick(_closeMapButton.Get(), &LoggedInHomeMenu::CloseMapPanel);
    InitView();
    if (auto* sounds = SoundEffectManagerScript::Instance())
        sounds->PlaySoundFile(_loggedInViewIntroClip, 0.3f);
}

void LoggedInHomeMenu::InitView() {
    Log::Info("LoggedInHomeMenu InitView");
    if (Scene* active = GetRuntime().Scenes().GetActiveScene())
        MainViewManagerScript::CurrentActiveSceneName = active->Name();
    auto* controller = MainViewManagerScript::Instance();
    if (controller)
        controller->OnActivateDeactivateOverlayTabsEvent.Raise(int(ActiveDeactivateEnum::Activate));
    UpdateProfileFromRemote();
    if (controller)
        controller->ShowMyCardButton(false);
    if (auto* manager = ApplicationManagerScript::Instance()) {
        Runtime* runtime = &GetRuntime();
        // The action captures the runtime and not this menu, so it does not rely on the menu still
        // existing when the back button is pressed.
        manager->SetBackButtonAction(NavigationLayerTypeEnum::Top, [runtime] { runtime->Quit(); });
    }
    // Sets the order the menu has while it is the front screen; LoadMyTickets changes it to 0 once
    // the tickets scene is loaded, and a further InitView restores it.
    SetSortingOrder(OpenSortingOrder);
    LoadMaps();
}

void LoggedInHomeMenu::UpdateProfileFromRemote() {
    Log::Info("LoggedInHomeMenu UpdateProfileFromRemote");
    auto* controller = MainViewManagerScript::Instance();
    if (!controller)
        return;
    // Offline with a stored login the cached account is all there is; otherwise the login is
    // refreshed first. An answer that is not a usable sign-in keeps the stored login.
    bool offlineWithLogin = !ApplicationManagerScript::NetworkIsOnline &&
                            !controller->GetPreference<std::string>("AccessToken", "").empty();
    // Being offline is not enough for this branch: without a stored access token, the login below
    // is tried even then.
    if (offlineWithLogin) {
        controller->GetProfile();
        return;
    }
    // The answer can arrive after the controller is gone, so the handler keeps a Ref to it and
    // does nothing if it is empty.
    Ref<MainViewManagerScript> owner(controller);
    controller->LoginByZorvaToken([owner](std::shared_ptr<AccountLoginResponseEntity> answer) {
        if (MainViewManagerScript* c = owner.Get()) {
            // The login result is processed first, so that the profile request runs after it. The
            // profile is requested whatever the answer was.
            c->ProcessLoginResults(answer);
            c->GetProfile();
        }
    });
}

// Each floor is loaded on its own, so a missing address or image leaves out that floor and not the
// others.
void LoggedInHomeMenu::LoadMaps() {
    Log::Info("LoggedInHomeMenu LoadMaps");
    LoadMap("MuseumMapFloor1URL", _level1MapImage.Get());
    LoadMap("MuseumMapFloor2URL", _level2MapImage.Get());
    LoadMap("MuseumMapFloor3URL", _level3MapImage.Get());
}

void LoggedInHomeMenu::LoadMap(const char* preference, Image* image) {
    auto* tools = SharedToolsScript::Instance();
    auto* controller = MainViewManagerScript::Instance();
    if (!image || !tools || !controller)
        return;
    std::string url = controller->GetPreference<std::string>(preference, "");
    if (url.empty())
        return; // the image stays as it was
    // The picture may come after the image object has been destroyed; the callback checks this
    // reference before it touches the image.
    Ref<Image> target(image);
    tools->GetCachedTextureFromUrl(url, *image, MapFadeSeconds, nullptr, nullptr, [target](bool loaded) {
        Image* shown = target.Get();
        if (!loaded || !shown)
            return;
        // Another picture display on the same object shows the same picture.
        for (const auto& component : shown->Owner().Components()) {
            // The cast picks out the images among the object's components, and the one just loaded
            // is passed over as it already has the picture.
            if (auto* other = dynamic_cast<Image*>(component.get()); other && other != shown)
                other->SetSprite(shown->GetSprite());
        }
    });
}

void LoggedInHomeMenu::OnMapButtonClicked() {
    if (GameObject* panel = _mapViewPanel.Get())
        panel->SetActive(true);
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->ScreenVisitTracking("Maps opened");
}

void LoggedInHomeMenu::CloseMapPanel() {
    if (GameObject* panel = _mapViewPanel.Get())
        panel->SetActive(false);
}

void LoggedInHomeMenu::OnMyTicketsButtonClicked() {
    auto& scenes = GetRuntime().Scenes();
    // Start hides the button when the scene is not registered; checking again here keeps the
    // loading view from being raised and the routine from starting for a scene that cannot be
    // loaded.
    if (!scenes.IsRegistered(MyTicketsScene)) {
        Log::Warning(std::string("My Tickets not opened: no scene ") + MyTicketsScene);
        return;
    }
    // The load that follows is additive and does not replace a loaded tickets scene, so one left
    // from an earlier visit is told to unload first.
    if (scenes.IsLoaded(MyTicketsScene)) {
        scenes.UnloadSceneAsync(MyTicketsScene);
        if (auto* manager = ApplicationManagerScript::Instance())
            manager->ScreenVisitTracking(MyTicketsScene);
    }
    if (auto* controller = MainViewManagerScript::Instance())
        controller->OnActivateDeactivateLoadingViewEvent.Raise(int(ActiveDeactivateEnum::Activate));
    if (auto* sounds = SoundEffectManagerScript::Instance())
        sounds->PlaySoundFile(_buttonClickClip, 0.3f);
    // Loading takes several frames, so it runs as a routine and the click handler returns at once.
    StartRoutine(LoadMyTickets());
}

Routine LoggedInHomeMenu::LoadMyTickets() {
    auto& scenes = GetRuntime().Scenes();
    auto load = scenes.LoadSceneAsync(MyTicketsScene, LoadSceneMode::Additive);
    // Gives control back each frame until the load is done; the scene's objects are looked up only
    // after that.
    while (!load->IsDone)
        co_await NextFrame();
    // Changed only after the load, so the menu keeps its place on screen while the tickets scene
    // is still on its way.
    SetSortingOrder(0);
    if (Scene* tickets = scenes.GetSceneByName(MyTicketsScene)) {
        for (const auto& root : tickets->Roots()) {
            // Searches each root with its children and stops at the first match, so a single view
            // is initialised even if the scene holds several.
            if (auto* view = root->GetComponentInChildren<InitialisableView>(true)) {
                view->InitView();
                break;
            }
        }
    }
}

// The profile and membership values are not read: the update only serves as the signal to refresh
// the messages.
void LoggedInHomeMenu::MainViewProfileUpdateDetected(const std::shared_ptr<ProfileEntity>&, bool) {
    if (auto* controller = MainViewManagerScript::Instance())
        controller->RefreshInAppMessages({});
}

void LoggedInHomeMenu::SetSortingOrder(int order) {
    // The canvas is looked up on first use and then kept. If none is found the order stays as it
    // is, and the next call looks again.
    if (!_myCanvas)
        _myCanvas = Owner().GetComponentInParent<Canvas>();
    if (Canvas* canvas = _myCanvas.Get())
        canvas->SetSortingOrder(order);
}

} // namespace Zorva
