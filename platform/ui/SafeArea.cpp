/*
 * Fits an object's rectangle into its parent less the reserved screen edges. Enabled areas sit in
 * a shared registry, which ApplyAll walks when reservations change; Apply reads the combined
 * insets afresh each time, so no area stores them.
 */
#include "platform/ui/SafeArea.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/SafeAreaReservation.h"

#include <algorithm>

namespace Zorva {

std::vector<SafeArea*>& SafeArea::Registry() {
    static std::vector<SafeArea*> areas;
    return areas;
}

ScreenInsets SafeArea::Reserved(const Runtime& runtime) {
    ScreenInsets reserved;
    for (const SafeAreaReservation* reservation : SafeAreaReservation::Active()) {
        if (&reservation->GetRuntime() != &runtime)
            continue;
        const ScreenInsets& taken = reservation->Insets();
        // Overlays on the same edge overlap rather than stack: top insets of 80 and 50 reserve 80,
        // not 130.
        reserved.Left = std::max(reserved.Left, taken.Left);
        reserved.Right = std::max(reserved.Right, taken.Right);
        reserved.Top = std::max(reserved.Top, taken.Top);
        reserved.Bottom = std::max(reserved.Bottom, taken.Bottom);
    }
    return reserved;
}

void SafeArea::ApplyAll() {
    for (SafeArea* area : Registry())
        area->Apply();
}

void SafeArea::Apply() {
    const ScreenInsets insets = Reserved(GetRuntime());
    RectTransform& rect = Transform();
    // The anchors span the parent, so insets shrink the size and shift the centre by half their
    // difference: a top inset of 80 gives 80 less height and a centre 40 lower.
    rect.Set({0, 0}, {1, 1}, {0.5f, 0.5f},
             {(insets.Left - insets.Right) / 2, (insets.Bottom - insets.Top) / 2},
             {-(insets.Left + insets.Right), -(insets.Top + insets.Bottom)});
}

void SafeArea::Awake() {
    // Right from the start, also for a canvas that waits hidden.
    Apply();
}

void SafeArea::OnEnable() {
    Registry().push_back(this);
    Apply();
}

void SafeArea::OnDisable() {
    std::erase(Registry(), this);
}

} // namespace Zorva
