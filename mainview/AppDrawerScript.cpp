/*
 * Slides the drawer's panel between its resting place at height 0 and its raised one, and switches
 * which set of icons it carries. Opening and closing by button, background tap or controller event
 * all meet in ToggleMiniAppPanel, which picks the direction from _miniAppsHidden. That flag
 * changes when a movement starts, not when it ends, so a toggle in mid-slide turns the panel
 * round.
 */
#include "mainview/AppDrawerScript.h"

#include "core/ApplicationManagerScript.h"
#include "core/SoundEffectManagerScript.h"
#include "core/Terms.h"
#include "mainview/MainViewEnums.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Zorva {

void AppDrawerScript::Awake() {
    ClaimInstance();
}

void AppDrawerScript::Start() {
    // A drawer that is not the claimed instance wires nothing, so it cannot answer the
    // controller's event as a second drawer.
    if (Instance() != this)
        return;
    Log::Info("MiniAppPanel Start");
    if (Button* background = _closeDrawerBackgroundButton.Get()) {
        // Handlers left on the button are dropped first: two toggles on one tap would cancel each
        // other out.
        background->OnClick.Clear();
        background->OnClick.Subscribe(this, [this] { ToggleMiniAppPanel(); });
    }
    // Nothing else in the app closes or opens the drawer: a web page that opens closes it.
    if (auto* controller = MainViewManagerScript::Instance())
        controller->OnActivateDeactivateAppDrawerEvent.Subscribe(this, [this](int request) {
            // Toggles only when the request differs from the present state. Activate on a closed
            // drawer gives true != false and opens it; Activate on an open one gives true != true
            // and does nothing. Any value other than Activate counts as a request to close.
            if ((request == int(ActiveDeactivateEnum::Activate)) != IsOpen())
                ToggleMiniAppPanel();
        });
    if (Text* note = _note.Get())
        note->Owner().SetActive(false);
    // Called directly because _miniAppsHidden starts as true, so a toggle here would open the
    // drawer. It brings the background, the arrow and the position in line with that flag.
    HideMiniAppsPanel();
}

void AppDrawerScript::ToggleMiniAppPanel() {
    Log::Info("MiniAppPanel ToggleMiniAppPanel");
    if (_miniAppsHidden) {
        ShowMiniAppsPanel();
        if (auto* sounds = SoundEffectManagerScript::Instance())
            sounds->PlaySlideOutSound(0.3f);
        return;
    }
    HideMiniAppsPanel();
    // Closing always comes back to the default set.
    if (GameObject* secret = _secretAppsHolder.Get())
        secret->SetActive(false);
    if (GameObject* defaults = _defaultAppsHolder.Get())
        defaults->SetActive(true);
}

void AppDrawerScript::ShowMiniAppsPanel(float, float) {
    Log::Info("MiniAppPanel ShowMiniAppsPanel");
    _miniAppsHidden = false;
    if (Button* background = _closeDrawerBackgroundButton.Get())
        background->Owner().SetActive(true);
    PointHandle(true);
    // The running movement must stop before the next begins, or both would set the panel's
    // position. The new one starts from where the panel is now, so a drawer caught halfway down
    // rises from there without a jump.
    _movement.Cancel();
    _movement = Tweens::Of(GetRuntime())
                    .Value(Transform().AnchoredPosition(), Vector2{0, _activatedHeight}, ShowSeconds,
                           [this](Vector2 p) { MoveMiniAppPanel(p.x, p.y); })
                    .SetEase(TweenEase::Spring)
                    .SetDelay(ShowDelaySeconds)
                    .SetOwner(*this);
}

void AppDrawerScript::HideMiniAppsPanel() {
    Log::Info("MiniAppPanel HideMiniappsPanel");
    if (Button* background = _closeDrawerBackgroundButton.Get())
        background->Owner().SetActive(false);
    PointHandle(false);
    _movement.Cancel();
    _movement = Tweens::Of(GetRuntime())
                    .Value(Transform().AnchoredPosition(), Vector2{0, 0}, HideSeconds,
                           [this](Vector2 p) { MoveMiniAppPanel(p.x, p.y); })
                    .SetEase(TweenEase::InOutExpo)
                    .SetOwner(*this);
    _miniAppsHidden = true;
}

void AppDrawerScript::MoveMiniAppPanel(float x, float y) {
    Transform().SetAnchoredPosition({x, y});
}

void AppDrawerScript::ShowDefaultAppDrawer() {
    Log::Info("MiniAppPanel ShowDefaultAppDrawer");
    if (GameObject* secret = _secretAppsHolder.Get())
        secret->SetActive(false);
    if (GameObject* defaults = _defaultAppsHolder.Get())
        defaults->SetActive(true);
    ToggleMiniAppPanel();
}

// The sets are swapped before the toggle, so a closed drawer already holds the hidden icons as it
// rises. If the drawer is open, the toggle closes it instead and puts the default set back.
void AppDrawerScript::ShowSecretAppDrawer() {
    Log::Info("MiniAppPanel ShowSecretAppDrawer");
    if (GameObject* secret = _secretAppsHolder.Get())
        secret->SetActive(true);
    if (GameObject* defaults = _defaultAppsHolder.Get())
        defaults->SetActive(false);
    ToggleMiniAppPanel();
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->AchievementTracking("Secret App Drawer Found");
}

void AppDrawerScript::AddAppToList(GameObject& app) {
    Log::Info("MiniAppPanel AddAppToList");
    // Icons are compared by the address of their object, so adding the same object twice leaves
    // one entry, while two objects that look alike are both kept.
    if (std::none_of(AppsList.begin(), AppsList.end(),
                     [&](const Ref<GameObject>& a) { return a.Get() == &app; }))
        AppsList.emplace_back(&app);
}

void AppDrawerScript::RemoveAppFromList(GameObject& app) {
    Log::Info("MiniAppPanel RemoveAppFromList");
    // Besides the given icon, this sweeps out references that no longer lead to an object.
    std::erase_if(AppsList, [&](const Ref<GameObject>& a) { return !a || a.Get() == &app; });
}

void AppDrawerScript::ShowComingSoon(const std::string& appTerm) {
    Text* note = _note.Get();
    if (!note)
        return;
    // The term is captured by value, so the function that composes the text does not depend on the
    // caller's string staying alive.
    LocalizedText::ShowComposed(*note, [appTerm] {
        return ReplacePlaceholder(Translate("AppDrawer ComingSoon"), "{App}", Translate(appTerm));
    });
    note->Owner().SetActive(true);
    // Restarts the three seconds for each note. Without this, a note shown 2 seconds after another
    // would be hidden by the first timer after only 1 second.
    CancelDelayedCall(_noteTimer);
    // The timer holds a Ref and not the bare pointer, because the text may be gone by the time the
    // call runs.
    Ref<Text> shown(note);
    _noteTimer = DelayCall(
        [shown] {
            if (Text* t = shown.Get())
                t->Owner().SetActive(false);
        },
        NoteSeconds);
}

void AppDrawerScript::PointHandle(bool open) {
    if (Text* arrow = _handleArrow.Get())
        arrow->SetText(Icons::Utf8(open ? Icons::ExpandMore : Icons::KeyboardArrowUp));
}

} // namespace Zorva
