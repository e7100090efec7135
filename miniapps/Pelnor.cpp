/*
 * Requests the feed through the main view controller and passes the result on as an event, without
 * drawing the issues itself. Opening and retrying share GatherPelnorData, and an answer ends in
 * OnFeedArrived, which stores the issues, announces them and updates the failure message and
 * loading view. There are two ways out: UnLoadMiniApp leaves the work to the controller, while
 * GoBackToMainView loads the home scene itself and then unloads this one.
 */
#include "miniapps/Pelnor.h"

#include "core/SoundEffectManagerScript.h"
#include "mainview/LoggedInHomeMenu.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace Zorva {

void Pelnor::Awake() {
    ClaimInstance();
}

void Pelnor::Start() {
    if (Instance() != this)
        return;
    InitView();
    if (Button* back = _myBackButton.Get())
        back->OnClick.Subscribe(this, [this] { UnLoadMiniApp(); });
    if (Button* retry = _myRetryButton.Get())
        retry->OnClick.Subscribe(this, [this] { GatherPelnorData(); });
}

void Pelnor::InitView() {
    GatherPelnorData();
    if (Scene* active = GetRuntime().Scenes().GetActiveScene())
        MainViewManagerScript::CurrentActiveSceneName = active->Name();
    if (auto* controller = MainViewManagerScript::Instance())
        controller->ShowMyCardButton(true);
    SetSortingOrder(OpenSortingOrder);
}

void Pelnor::GatherPelnorData() {
    auto* controller = MainViewManagerScript::Instance();
    if (!controller)
        return;
    // The answer can arrive after the mini-app has closed, so the callback goes through a Ref and
    // drops the answer if the object is gone.
    Ref<Pelnor> self(this);
    bool asked =
        controller->GatherPelnorData([self](std::shared_ptr<std::vector<PelnorFeedDataEntity>> issues) {
            if (Pelnor* pelnor = self.Get())
                pelnor->OnFeedArrived(issues);
        });
    // The loading view shows only while an answer is to come.
    if (asked && self)
        controller->OnActivateDeactivateLoadingViewEvent.Raise(int(ActiveDeactivateEnum::Activate));
}

// A null pointer means the fetch failed; an empty vector is a valid answer without issues. The
// empty vector overwrites the stored feed and hides the failure message, while null keeps the
// stored feed and shows the message.
void Pelnor::OnFeedArrived(const std::shared_ptr<std::vector<PelnorFeedDataEntity>>& issues) {
    auto* controller = MainViewManagerScript::Instance();
    if (issues) {
        if (controller)
            controller->SetPreference("PelnorFeedData", *issues);
        OnPelnorDataUpdatedEvent.Raise(*issues);
    } else {
        // The issues stored before stay; the screen says that none could be fetched.
        Log::Warning("Pelnor feed not received");
        OnPelnorDataUpdatedEvent.Raise({});
    }
    // Set on both outcomes, so a successful retry takes the message away again.
    if (GameObject* failure = _myFailureMessage.Get())
        failure->SetActive(!issues);
    if (controller)
        controller->OnActivateDeactivateLoadingViewEvent.Raise(int(ActiveDeactivateEnum::Deactivate));
}

void Pelnor::UnLoadMiniApp() {
    if (auto* controller = MainViewManagerScript::Instance())
        controller->UnLoadMiniApp();
}

void Pelnor::GoBackToMainView() {
    if (auto* sounds = SoundEffectManagerScript::Instance())
        sounds->PlayButtonClickSound(0.3f);
    StartRoutine(BackToMainView());
}

Routine Pelnor::BackToMainView() {
    auto& scenes = GetRuntime().Scenes();
    // Loading additively keeps this scene, and the routine running in it, in place while the home
    // menu loads.
    auto load = scenes.LoadSceneAsync(MainViewManagerScript::HomeMenuScene, LoadSceneMode::Additive);
    while (!load->IsDone)
        co_await NextFrame();
    SetSortingOrder(0);
    // A finished load is not taken as a successful one: the home menu is initialised only if its
    // scene is really there.
    if (scenes.IsLoaded(MainViewManagerScript::HomeMenuScene)) {
        if (auto* home = LoggedInHomeMenu::Instance())
            home->InitView();
    }
    scenes.UnloadSceneAsync(SceneName);
}

void Pelnor::SetSortingOrder(int order) {
    // A canvas assigned beforehand is kept; the search through the parents runs only while none is
    // set.
    if (!_myCanvas)
        _myCanvas = Owner().GetComponentInParent<Canvas>();
    if (Canvas* canvas = _myCanvas.Get())
        canvas->SetSortingOrder(order);
}

} // namespace Zorva
