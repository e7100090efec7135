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
    if (!_myToggle)
        _myToggle = Owner().GetComponent<Toggle>();
    return _myToggle.Get();
}

bool MainViewTopBarTabButtonScript::IsToggledOn() const {
    const Toggle* toggle = _myToggle ? _myToggle.Get() : Owner().GetComponent<Toggle>();
    return toggle && toggle->IsOn();
}

void MainViewTopBarTabButtonScript::ToggleTabButton(bool toggleState, bool autoClose) {
    if (Toggle* toggle = MyToggle())
        toggle->SetIsOn(toggleState);
    if (autoClose)
        Invoke([this] { ToggleTabButtonOff(); }, AutoCloseSeconds);
}

void MainViewTopBarTabButtonScript::ToggleTabButtonOff() {
    ToggleTabButton(false, false);
}

void MainViewTopBarTabButtonScript::OnLocationDiscountNotificationsClicked(bool clickState) {
    if (clickState)
        CloseSiblingTabs();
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

void MainViewTopBarTabButtonScript::CloseSiblingTabs() {
    GameObject* bar = Owner().Parent();
    if (!bar)
        return;
    for (const auto& child : bar->Children()) {
        if (child.get() == &Owner())
            continue;
        if (auto* other = child->GetComponent<MainViewTopBarTabButtonScript>(); other && other->IsToggledOn())
            other->ToggleTabButton(false, false);
    }
}

} // namespace Zorva
