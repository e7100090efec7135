/*
 * Makes a toggle the single switch for a tab view. Requests from code only set the toggle; its
 * value-changed event then tells the view to open or close, the same path a user's tap takes.
 */
#include "mainview/MainViewTopBarTabButtonScript.h"

#include "mainview/MainViewTopBarTabViewScript.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Toggle.h"

namespace Zorva {

void MainViewTopBarTabButtonScript::Start() {
    if (Toggle* toggle = MyToggle())
        toggle->OnValueChanged.Subscribe(this,
                                         [this](bool on) { OnLocationDiscountNotificationsClicked(on); });
}

Toggle* MainViewTopBarTabButtonScript::MyToggle() {
    // Looked up on first need, so ToggleTabButton also works before Start has run.
    if (!_myToggle)
        _myToggle = Owner().GetComponent<Toggle>();
    return _myToggle.Get();
}

void MainViewTopBarTabButtonScript::ToggleTabButton(bool toggleState, bool autoClose) {
    if (Toggle* toggle = MyToggle())
        toggle->SetIsOn(toggleState);
    // The timer is tied to the request, not to the opening: a tab opened at 0 seconds, closed at 5
    // and reopened at 10 still closes at 15.
    if (autoClose)
        DelayCall([this] { ToggleTabButtonOff(); }, AutoCloseSeconds);
}

void MainViewTopBarTabButtonScript::ToggleTabButtonOff() {
    ToggleTabButton(false, false);
}

void MainViewTopBarTabButtonScript::OnLocationDiscountNotificationsClicked(bool clickState) {
    if (GameObject* view = _myTabView.Get()) {
        if (auto* script = view->GetComponent<MainViewTopBarTabViewScript>())
            script->ActivateDeactivateMe(clickState);
    }
    if (!clickState) {
        // A closed tab does not stay highlighted.
        if (EventSystem* events = EventSystem::Current(); events && events->SelectedObject() == &Owner())
            events->SetSelectedGameObject(nullptr);
    }
}

} // namespace Zorva
