#include "platform/ui/Switch.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Zorva {

namespace {

Color Mix(const Color& a, const Color& b, float t) {
    if (t <= 0)
        return a;
    if (t >= 1)
        return b;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

void Switch::Awake() {
    Toggle::Awake();
    OnValueChanged.Subscribe(this, [this](bool on) { (on ? OnTurnedOn : OnTurnedOff).Raise(); });
    _place = IsOn() ? 1.0f : 0.0f;
    Paint();
    SetUpdatePace(UpdatePace::OnChange); // frames of its own only while the knob slides
}

void Switch::Start() {
    // The parts are given after it is made: show them as they stand.
    _place = IsOn() ? 1.0f : 0.0f;
    Paint();
}

void Switch::ShowState() {
    Toggle::ShowState();
    // Before it is awake it simply starts where it is; afterwards the knob slides in Update.
    if (_place < 0)
        return;
    SetUpdatePace(UpdatePace::EveryFrame);
    PaintLabels();
}

void Switch::Update() {
    float target = IsOn() ? 1.0f : 0.0f;
    if (_place == target) {
        SetUpdatePace(UpdatePace::OnChange);
        return;
    }
    float step = SlideSeconds > 0 ? GetRuntime().DeltaTime() / SlideSeconds : 1.0f;
    _place = _place < target ? std::min(target, _place + step) : std::max(target, _place - step);
    Paint();
}

void Switch::Paint() {
    float t = std::clamp(_place, 0.0f, 1.0f);
    if (Track)
        Track->SetColor(Mix(OffColor, OnColor, t));
    if (GameObject* knob = Knob.Get()) {
        // The knob keeps the same margin to both ends of the track.
        RectTransform& k = knob->Transform();
        Rect track = Transform().WorldRect();
        float margin = (track.height - k.SizeDelta().y) / 2;
        float travel = track.width - k.SizeDelta().x - 2 * margin;
        k.Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {margin + travel * t, 0}, k.SizeDelta());
    }
    PaintLabels();
}

void Switch::PaintLabels() {
    if (OffLabel)
        OffLabel->SetColor(IsOn() ? InactiveInk : ActiveInk);
    if (OnLabel)
        OnLabel->SetColor(IsOn() ? ActiveInk : InactiveInk);
}

} // namespace Zorva
