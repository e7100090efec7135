/*
 * Runs the main scene's shell: start-up relays the application manager's events and begins the
 * token check, and later requests swap mini-app scenes behind an animated cover. A load by number
 * is resolved through the registry, checked, recorded as the running mini-app and handed to
 * LoadLevel. A close, from the button or the back key, goes through UnLoadMiniApp to UnloadLevel,
 * which brings in the home menu unless another mini-app is named. Both routines keep
 * _transitionRunning set while they work, and LoadMiniApp and UnLoadMiniApp consult it before
 * starting another.
 */
#include "mainview/MainViewManagerScript.h"

#include "core/NetworkManagerScript.h"
#include "core/SoundEffectManagerScript.h"
#include "mainview/LoggedInHomeMenu.h"
#include "platform/base/Log.h"
#include "platform/base/TextCase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/time/DateTime.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace Zorva {

std::string MainViewManagerScript::CurrentActiveSceneName;

namespace {

constexpr const char* UnloadRefused = "Mini app not unloaded: a transition is still running";

} // namespace

void MainViewManagerScript::Awake() {
    // An instance that fails to claim the singleton stops here, before it is kept across scenes or
    // connected to the sound player.
    if (!ClaimInstance())
        return;
    Owner().KeepAcrossScenes();
    // The sound player follows the sound switch from now on.
    if (auto* sounds = SoundEffectManagerScript::Instance())
        sounds->ListenToMasterAudio(OnMasterAudioSetEvent);
}

void MainViewManagerScript::Start() {
    if (auto* manager = ApplicationManagerScript::Instance()) {
        manager->OnLoadEvent.Subscribe(this,
                                       [this](const LoadEventPayload& p) { OnMainViewLoadEvent.Raise(p); });
        manager->OnSystemWideMessageEvent.Subscribe(
            this, [this](const SystemWideMessageEntity& m) { OnSetMainSceneHeaderMessageEvent.Raise(m); });
    }
    if (auto* network = NetworkManagerScript::Instance())
        network->GetCurrentStatus();
    if (Button* close = CloseMiniAppButton.Get()) {
        close->Owner().SetActive(false);
        // Earlier listeners go first, so one click asks for one unload.
        close->OnClick.Clear();
        close->OnClick.Subscribe(this, [this] { UnLoadMiniApp(); });
    }
    if (Animator* transition = LoadingTransition.Get())
        transition->SetTrigger("TransitionOut");
    RegisterQRCaptureCommand();
    InitLoginChecks();
}

void MainViewManagerScript::InitLoginChecks() {
    OnActivateDeactivateOverlayTabsEvent.Raise(int(ActiveDeactivateEnum::Deactivate));
    CheckLoginByToken();
}

void MainViewManagerScript::ShowMyCardButton(bool showMe) {
    // With no stored status the default 99 differs from 0, so the button stays off.
    bool active = GetPreference<int>("MembershipStatus", 99) == 0;
    OnShowMyCardButtonEvent.Raise(showMe && active);
}

// Reading the profile also announces it: each call raises the update event, with a null profile
// when no application manager runs.
std::shared_ptr<ProfileEntity> MainViewManagerScript::GetProfile() {
    auto* manager = ApplicationManagerScript::Instance();
    std::shared_ptr<ProfileEntity> profile = manager ? manager->GetProfile() : nullptr;
    OnUpdateProfileEvent.Raise(profile, GetPreference<int>("MembershipStatus", 0) == 0);
    return profile;
}

// Registry ----------------------------------------------------------------------------------------

void MainViewManagerScript::RegisterApp(const std::string& scene, int appId, const std::string& description) {
    // The first registration of an id stays; a repeat is ignored. Ids start at 1 because
    // LoadMiniApp takes a number below 1 as "none given".
    if (appId <= 0 || FindRegistered(appId))
        return;
    _registeredApps.push_back(
        std::make_shared<MiniAppSceneIdEntity>(MiniAppSceneIdEntity{appId, description, scene}));
}

void MainViewManagerScript::UnRegisterApp(int appId) {
    std::vector<MiniAppSceneIdEntityPtr> kept;
    // Entries are shared pointers, so a running mini-app that is unregistered stays alive through
    // _loadedMiniApp.
    for (auto& app : _registeredApps) {
        if (app->AppId != appId)
            kept.push_back(app);
    }
    _registeredApps = std::move(kept);
}

MiniAppSceneIdEntityPtr MainViewManagerScript::FindRegistered(int appId) const {
    for (auto& app : _registeredApps) {
        if (app->AppId == appId)
            return app;
    }
    return nullptr;
}

// Loading and unloading ---------------------------------------------------------------------------

void MainViewManagerScript::StartTransition(Routine routine) {
    StartRoutine(std::move(routine));
}

void MainViewManagerScript::LoadMiniApp(const MiniAppSceneIdEntityPtr& appToLoad,
                                        const MiniAppSceneIdEntityPtr& appToUnload) {
    if (!appToLoad)
        return;
    if (_transitionRunning) {
        Log::Warning("Mini app " + std::to_string(appToLoad->AppId) +
                     " not loaded: a transition is still running");
        return;
    }
    // A mini-app this build has no scene for would leave the cover over an empty screen.
    if (!GetRuntime().Scenes().IsRegistered(appToLoad->AppScene)) {
        Log::Warning("Mini app " + std::to_string(appToLoad->AppId) + " not loaded: no scene " +
                     appToLoad->AppScene);
        return;
    }
    // A running mini-app that is replaced hears that it goes, as one that is closed does, before
    // the one replacing it loads (and could hear it too).
    if (appToUnload && GetRuntime().Scenes().IsLoaded(appToUnload->AppScene))
        OnLoadUnloadMiniAppEvent.Raise(false);
    _loadedMiniApp = appToLoad;
    ShowMyCardButton(true);
    // With nothing to replace, the home menu is the scene that goes.
    StartTransition(LoadLevel(appToLoad->AppScene, appToUnload ? appToUnload->AppScene : HomeMenuScene));
}

void MainViewManagerScript::LoadMiniApp(int appIdToLoad, std::optional<int> appIdToUnload) {
    MiniAppSceneIdEntityPtr appToLoad = FindRegistered(appIdToLoad);
    // Without a usable id the running mini-app is the one to replace: LoadMiniApp(101, 0) while 50
    // runs unloads 50's scene. An id to load that is not registered gives null, and the request
    // ends without effect.
    if (!appIdToUnload || *appIdToUnload < 1)
        appIdToUnload = _loadedMiniApp ? std::optional<int>(_loadedMiniApp->AppId) : std::nullopt;
    MiniAppSceneIdEntityPtr appToUnload = appIdToUnload ? FindRegistered(*appIdToUnload) : nullptr;
    LoadMiniApp(appToLoad, appToUnload);
}

// The names are taken by value because the routine goes on over many frames, after the caller's
// strings may be gone.
Routine MainViewManagerScript::LoadLevel(std::string sceneToLoad, std::string sceneToUnload) {
    _transitionRunning = true;
    if (Animator* transition = LoadingTransition.Get())
        transition->SetTrigger("TransitionIn");
    // Gives the cover a second to close before the scenes change behind it.
    co_await WaitSeconds(1.0);
    auto& scenes = GetRuntime().Scenes();
    auto load = scenes.LoadSceneAsync(sceneToLoad, LoadSceneMode::Additive);
    // The old scene is unloaded only after the new one is fully in, and the cover opens after
    // both, so neither step shows.
    while (!load->IsDone)
        co_await NextFrame();
    if (Button* close = CloseMiniAppButton.Get())
        close->Owner().SetActive(true);
    PushMiniAppBackAction();
    auto unload = scenes.UnloadSceneAsync(sceneToUnload);
    while (!unload->IsDone)
        co_await NextFrame();
    if (Animator* transition = LoadingTransition.Get())
        transition->SetTrigger("TransitionOut");
    // From here on new loads and unloads are accepted again.
    _transitionRunning = false;
}

void MainViewManagerScript::PushMiniAppBackAction() {
    auto* manager = ApplicationManagerScript::Instance();
    if (!manager)
        return;
    Ref<MainViewManagerScript> self(this);
    // The action holds a Ref and looks the controller up at the press, so a press after the
    // controller has gone does nothing.
    manager->SetBackButtonAction(NavigationLayerTypeEnum::Sub1, [self] {
        if (MainViewManagerScript* controller = self.Get())
            controller->OnMiniAppBackPressed();
    });
}

void MainViewManagerScript::OnMiniAppBackPressed() {
    if (IsUnloadRefused()) {
        // The press took this entry off the back stack: it goes back, so that the next press, once
        // the transition is over, closes the mini-app instead of acting on the screen below.
        Log::Warning(UnloadRefused);
        PushMiniAppBackAction();
        return;
    }
    UnLoadMiniApp();
}

void MainViewManagerScript::UnLoadMiniApp(const MiniAppSceneIdEntityPtr& appToLoad) {
    // A refused request changes nothing: the mini-app is not told that it goes.
    if (IsUnloadRefused()) {
        Log::Warning(UnloadRefused);
        return;
    }
    // Raised even when no mini-app is running; only the scene change below needs one.
    OnLoadUnloadMiniAppEvent.Raise(false);
    if (!_loadedMiniApp)
        return;
    Log::Info("Unloading Mini App");
    StartTransition(UnloadLevel(_loadedMiniApp->AppScene, appToLoad ? appToLoad->AppScene : HomeMenuScene));
    // The routine has its own copy of the scene name, so the field can be emptied at once. A
    // second close during this transition then finds no mini-app and starts no other routine.
    _loadedMiniApp = nullptr;
}

Routine MainViewManagerScript::UnloadLevel(std::string unloadSceneName, std::string newSceneName) {
    _transitionRunning = true;
    Log::Info("Unloading Mini App:" + unloadSceneName + " Loading Scene: " + newSceneName);
    if (Button* close = CloseMiniAppButton.Get())
        close->Owner().SetActive(false);
    if (Animator* transition = LoadingTransition.Get())
        transition->SetTrigger("TransitionIn");
    co_await WaitSeconds(1.0);
    auto* manager = ApplicationManagerScript::Instance();
    bool ready = false;
    // Captures `ready` by reference, which holds because it lives in this routine's frame and the
    // routine waits for the load before it ends. The scene name is copied.
    auto onReady = [this, newSceneName, &ready] {
        ready = true;
        // Order 0 puts this canvas below the home menu, which opens at 50.
        if (Canvas* canvas = Owner().GetComponent<Canvas>())
            canvas->SetSortingOrder(0);
        // The menu is prepared only when it is the scene that came in; another mini-app takes its
        // place without this step.
        if (GetRuntime().Scenes().IsLoaded(newSceneName) && EqualsIgnoreCase(newSceneName, HomeMenuScene)) {
            if (auto* home = LoggedInHomeMenu::Instance())
                home->InitView();
            if (Button* close = CloseMiniAppButton.Get())
                close->Owner().SetActive(false);
        }
    };
    RoutineHandle loading;
    if (manager)
        loading = StartRoutine(manager->LoadScene(newSceneName, LoadSceneMode::Additive, onReady));
    // The old scene goes at once, while the new one loads.
    GetRuntime().Scenes().UnloadSceneAsync(unloadSceneName);
    if (Animator* transition = LoadingTransition.Get())
        transition->SetTrigger("TransitionOut");
    // The cover has already been told to open, but the flag stays set until the loading routine
    // ends, so LoadMiniApp refuses requests until then.
    co_await loading;
    _transitionRunning = false;
}

void MainViewManagerScript::OnExit() {
    // The object is kept across scenes, so it is destroyed explicitly before the app quits.
    Owner().Destroy();
    GetRuntime().Quit();
}

int MainViewManagerScript::CalculateBirthday(const std::optional<DateTime>& birthDate) const {
    if (!birthDate)
        return 0;
    DateTime today = DateTime::Today();
    int age = today.Year() - birthDate->Year();
    // The year difference is one too many until this year's birthday. Born in June 2000 and asked
    // in March 2024: the difference is 24, today moved back 24 years is March 2000, June is later,
    // so the age is 23. On the birthday itself the dates are equal and 24 stands.
    if (birthDate->Date() > today.AddYears(-age))
        --age;
    return age;
}

} // namespace Zorva
