#pragma once

#include "platform/engine/Component.h"

#include <vector>

namespace Zorva {

// Distances in layout units from the edges of the screen.
struct ScreenInsets {
    float Left = 0;
    float Right = 0;
    float Top = 0;
    float Bottom = 0;

    bool operator==(const ScreenInsets&) const = default;
};

// The part of the screen that a scene drawn under an overlay may use: its object's rectangle fills
// the parent (the screen, for a canvas root) less what the active SafeAreaReservation components of
// the same runtime take, and follows them as they come and go. Mini-app scenes put one on each
// canvas root, so that nothing they show lies under the overlay's bars; with nothing reserved it
// fills the screen.
class SafeArea : public Component {
public:
    // What the active reservations of a runtime take: on each edge, the largest of them.
    static ScreenInsets Reserved(const Runtime& runtime);
    // Lays every active safe area out again (the reservations call it when they change).
    static void ApplyAll();
    void Apply();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<SafeArea*>& Registry();
};

} // namespace Zorva
