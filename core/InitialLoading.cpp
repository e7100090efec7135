/*
 * Drives start-up from the settings download to the main scene. Start hooks up the error panel and
 * calls InitApplication, which listens for load reports and asks the manager for the settings; the
 * manager's callback then runs LoadStarterScene. Both phases report through the manager's
 * OnLoadEvent, so each listener picks its own reports by EventTag and unsubscribes after the last
 * one.
 */
#include "core/InitialLoading.h"

#include "core/ApplicationManagerScript.h"
#include "platform/base/Log.h"
#include "platform/base/TextCase.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"

#include <cstdio>

namespace Zorva {

void InitialLoading::Start() {
    auto* manager = ApplicationManagerScript::Instance();
    if (!manager) {
        Log::Error("InitialLoading: no application manager");
        return;
    }
    // Subscribed before InitApplication, so an error raised while the settings are being gathered
    // already finds its listener.
    manager->OnSystemFullScreenErrorMessageEvent.Subscribe(
        this, [this](const std::string& text) { ShowFullScreenErrorMessage(text); });
    InitApplication();
}

// Needs an existing manager, which Start has checked; the pointer is used here without another
// test.
void InitialLoading::InitApplication() {
    auto* manager = ApplicationManagerScript::Instance();
    if (GameObject* panel = _systemFullScreenErrorMessage.Get())
        panel->SetActive(false);
    // The listener must be in place before the gathering starts, or early reports would be missed.
    _initialInfo = manager->OnLoadEvent.Subscribe(
        this, [this](const LoadEventPayload& p) { UpdateInitialLoadingInfo(p); });
    manager->GatherInitialApplicationSettings("", [this] { LoadStarterScene(); });
}

void InitialLoading::ShowFullScreenErrorMessage(const std::string& text) {
    GameObject* panel = _systemFullScreenErrorMessage.Get();
    if (!panel)
        return;
    // The text is set before the panel is switched on, so an earlier message does not show.
    if (Text* label = panel->GetComponentInChildren<Text>(true))
        label->SetText(text);
    panel->SetActive(true);
}

void InitialLoading::SetProgress(float progress) {
    if (ProgressBar* bar = _progressBarPrefab.Get())
        bar->SetValue(progress);
}

void InitialLoading::UpdateInitialLoadingInfo(const LoadEventPayload& payload) {
    if (!EqualsIgnoreCase(payload.EventTag, "InitialZorvaData"))
        return;
    if (_progressBarPrefab) {
        char line[64];
        std::snprintf(line, sizeof line, "Loading Initial Progress: %g", double(payload.Progress));
        Log::Info(line);
        SetProgress(payload.Progress);
    }
    if (payload.Complete) {
        Log::Info("Load Complete");
        if (auto* manager = ApplicationManagerScript::Instance())
            manager->OnLoadEvent.Unsubscribe(_initialInfo);
    }
}

void InitialLoading::LoadStarterScene() {
    auto* manager = ApplicationManagerScript::Instance();
    // The single-mode load replaces this screen before its last report, so the listener holds
    // nothing of this component: the bar by reference (absent once destroyed) and its own
    // subscription.
    auto subscription = std::make_shared<Subscription>();
    Ref<ProgressBar> bar = _progressBarPrefab;
    *subscription = manager->OnLoadEvent.Subscribe([bar, subscription](const LoadEventPayload& p) {
        // The handler is created before Subscribe returns its result, so it reaches the
        // subscription through the shared pointer, which is filled afterwards. A copy captured by
        // value would still be the default one.
        if (FollowStarterSceneLoad(bar, p)) {
            if (auto* m = ApplicationManagerScript::Instance())
                m->OnLoadEvent.Unsubscribe(*subscription);
        }
    });
    // The routine runs on the manager, which outlives this scene.
    manager->StartRoutine(manager->LoadScene(StarterScene, LoadSceneMode::Single, [] {}));
}

void InitialLoading::UpdateStartingSceneLoadingInfo(const LoadEventPayload& payload) {
    FollowStarterSceneLoad(_progressBarPrefab, payload);
}

bool InitialLoading::FollowStarterSceneLoad(const Ref<ProgressBar>& bar, const LoadEventPayload& payload) {
    if (!EqualsIgnoreCase(payload.EventTag, StarterScene))
        return false;
    // A destroyed bar is skipped, but the code goes on to the Complete test, so the listener is
    // still removed.
    if (ProgressBar* b = bar.Get())
        b->SetValue(payload.Progress);
    if (!payload.Complete)
        return false;
    Log::Info("Starting Scene Loaded");
    return true;
}

} // namespace Zorva
