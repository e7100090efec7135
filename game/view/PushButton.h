#pragma once

#include "game/input/Constant.h"
#include "platform/base/Event.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"

#include <optional>

namespace Kolvar {

// An on-screen button that acts on the press and repeats while held, like a held arrow key:
// OnPush when pressed, OnPushAndHold after PushAndHoldDelay and then every
// PushAndHoldRepeatInterval (when RepeatPushAndHold), until released. Timed by the frame clock.
class PushButton : public Zorva::Selectable, public Zorva::IPointerClickHandler {
public:
    Zorva::Event<> OnPush;
    Zorva::Event<> OnPushAndHold;

    double PushAndHoldDelay = Constant::Input::KeyRepeatDelay;
    bool RepeatPushAndHold = true;
    double PushAndHoldRepeatInterval = Constant::Input::KeyRepeatInterval;

    bool IsHeld() const { return held; }

    void OnPointerDown(const Zorva::PointerEventData& e) override;
    void OnPointerUp(const Zorva::PointerEventData& e) override;
    // The push happened on the press; a tap is taken so that the button counts as a control.
    void OnPointerClick(const Zorva::PointerEventData&) override {}

protected:
    void Update() override;
    void OnDisable() override;

private:
    // When the next OnPushAndHold is due, while held.
    std::optional<double> nextHoldTime;
    bool held = false;
};

} // namespace Kolvar
