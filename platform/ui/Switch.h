#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Toggle.h"

namespace Zorva {

class Image;
class Text;

// A two-state switch: a rounded track whose knob slides to the right and whose colour turns from
// OffColor to OnColor as it goes on. Beside it, two labels may name the states; the one of the
// present state takes ActiveInk, the other InactiveInk. OnTurnedOn and OnTurnedOff follow
// OnValueChanged; setting the state without notice raises none of them.
class Switch : public Toggle {
public:
    Event<> OnTurnedOn;
    Event<> OnTurnedOff;

    Ref<Image> Track;
    Ref<GameObject> Knob;
    Ref<Text> OffLabel;
    Ref<Text> OnLabel;
    Color OffColor{0.8f, 0.82f, 0.86f, 1};
    Color OnColor{0.89f, 0.34f, 0.18f, 1};
    Color ActiveInk{0.11f, 0.12f, 0.14f, 1};
    Color InactiveInk{0.36f, 0.39f, 0.45f, 1};
    // How long the knob takes to cross.
    float SlideSeconds = 0.15f;

    // Where the knob is: 0 off, 1 on (between while it slides).
    float KnobPlace() const { return _place; }
    void Flip() { SetIsOn(!IsOn()); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void ShowState() override;

private:
    void Paint();
    void PaintLabels();
    float _place = -1;
};

} // namespace Zorva
