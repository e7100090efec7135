#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace Zorva {

class Button;
class GameObject;
class RectTransform;

// The panel of one tab: it slides down into place when its tab opens and waits far above the
// screen while closed. Tabs open and close on their own; the one opened last draws on top.
class MainViewTopBarTabViewScript : public Component {
public:
    // The button object that owns this panel (it carries a MainViewTopBarTabButtonScript).
    Ref<GameObject> _myTabButton;
    // Optional close buttons.
    Ref<Button> _myCloseMeButton;
    Ref<Button> _additionalCloseMeButton;

    // Raised with true after the view opens and with false after it closes through
    // ActivateDeactivateMe; the content of the tab listens to it.
    Event<bool> OnUpdateLocalTabViewToggleStatusEvent;

    // The open and the closed anchored position, taken at start.
    Vector2 _myActivatedVector;
    Vector2 _myDeactivatedVector;

    // How far above its open place the closed panel waits, and how long a slide takes.
    static constexpr Vector2 ClosedOffset{0, 3840};
    static constexpr float SlideSeconds = 0.05f;

    void ToggleTabView(bool activateDeactivate) { ActivateDeactivateMe(activateDeactivate); }
    // Asks the button to switch off.
    void CloseMe();
    // Asks the button to switch; content of the tab opens its own tab this way.
    void ToggleTabViewFromChildren(bool toggleState, bool autoClose);

    void ActivateMe();
    void DeactivateMe();
    void ActivateDeactivateMe(bool activateDeactivate);
    // One step of the slide.
    void UpdatePosition(Vector2 position);

protected:
    void Start() override;

private:
    class MainViewTopBarTabButtonScript* MyButton() const;
    // An opened panel draws above the other open ones of its parent.
    void BringAboveOtherTabViews();
    void SlideTo(Vector2 destination);

    RectTransform* _myRectTransform = nullptr;
    TweenHandle _slide;
};

} // namespace Zorva
