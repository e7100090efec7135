/*
 * Slides a tab's panel between an open and a closed position and keeps the back button's action in
 * step. The close buttons do not move the panel themselves: they switch off the tab button's
 * toggle, whose handler comes back through ActivateDeactivateMe. That method starts the slide and
 * then informs the tab's content.
 */
#include "mainview/MainViewTopBarTabViewScript.h"

#include "core/ApplicationManagerScript.h"
#include "core/SharedToolsScript.h"
#include "core/SoundEffectManagerScript.h"
#include "mainview/MainViewTopBarTabButtonScript.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Zorva {

void MainViewTopBarTabViewScript::Start() {
    for (Button* close : {_myCloseMeButton.Get(), _additionalCloseMeButton.Get()}) {
        if (close)
            close->OnClick.Subscribe(this, [this] { CloseMe(); });
    }
    _myRectTransform = &Transform();
    // The open position has to be read before DeactivateMe moves the panel. A panel laid out at y
    // -176 gets its closed place at -176 + 3840 = 3664.
    _myActivatedVector = _myRectTransform->AnchoredPosition();
    _myDeactivatedVector = _myActivatedVector + ClosedOffset;
    DeactivateMe();
}

MainViewTopBarTabButtonScript* MainViewTopBarTabViewScript::MyButton() const {
    GameObject* button = _myTabButton.Get();
    return button ? button->GetComponent<MainViewTopBarTabButtonScript>() : nullptr;
}

void MainViewTopBarTabViewScript::CloseMe() {
    if (auto* button = MyButton())
        button->ToggleTabButton(false, false);
}

void MainViewTopBarTabViewScript::ToggleTabViewFromChildren(bool toggleState, bool autoClose) {
    if (auto* button = MyButton())
        button->ToggleTabButton(toggleState, autoClose);
}

void MainViewTopBarTabViewScript::ActivateMe() {
    if (auto* sounds = SoundEffectManagerScript::Instance())
        sounds->PlayButtonClickSound(0.3f);
    if (auto* manager = ApplicationManagerScript::Instance()) {
        // The manager keeps this action after the method returns, so it holds a Ref and does
        // nothing once the view is gone.
        Ref<MainViewTopBarTabViewScript> self(this);
        manager->SetBackButtonAction(NavigationLayerTypeEnum::OneWay, [self] {
            if (auto* view = self.Get())
                view->DeactivateMe();
        });
    }
    BringAboveOtherTabViews();
    SlideTo(_myActivatedVector);
}

void MainViewTopBarTabViewScript::BringAboveOtherTabViews() {
    GameObject* parent = Owner().Parent();
    if (!parent)
        return;
    // Just above the top-most tab view, so that what is drawn above every panel stays above.
    size_t top = Owner().SiblingIndex();
    // Only siblings drawn later matter. With this view at index 1, other tab views at 2 and 3 and
    // something else at 4, top ends at 3 and child 4 stays above. If no tab view follows, the
    // index is unchanged.
    for (size_t i = top + 1; i < parent->ChildCount(); ++i) {
        if (parent->Child(i)->GetComponent<MainViewTopBarTabViewScript>())
            top = i;
    }
    Owner().SetSiblingIndex(top);
}

void MainViewTopBarTabViewScript::DeactivateMe() {
    // An empty entry takes the place of this view's close action.
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->SetBackButtonAction(NavigationLayerTypeEnum::OneWay, {});
    SlideTo(_myDeactivatedVector);
}

void MainViewTopBarTabViewScript::ActivateDeactivateMe(bool activateDeactivate) {
    if (activateDeactivate)
        ActivateMe();
    else
        DeactivateMe();
    // Raised once the slide has been requested, without waiting for it to end, so listeners may
    // run while the panel is still moving.
    OnUpdateLocalTabViewToggleStatusEvent.Raise(activateDeactivate);
}

void MainViewTopBarTabViewScript::UpdatePosition(Vector2 position) {
    if (_myRectTransform)
        _myRectTransform->SetAnchoredPosition(position);
}

void MainViewTopBarTabViewScript::SlideTo(Vector2 destination) {
    if (!_myRectTransform)
        return; // not started yet: the start closes it
    // The newer slide wins over one still running.
    _slide.Cancel();
    _slide = SharedToolsScript::TweenMoveRect(*this, *_myRectTransform, destination.x, destination.y,
                                              SlideSeconds, [this](Vector2 p) { UpdatePosition(p); });
}

} // namespace Zorva
