/*
 * Keeps the registry of enabled reservations and lays the safe areas out again whenever it or an
 * enabled reservation's insets change. Registry updates come first, because the layout reads them.
 */
#include "platform/ui/SafeAreaReservation.h"

namespace Zorva {

std::vector<SafeAreaReservation*>& SafeAreaReservation::Registry() {
    static std::vector<SafeAreaReservation*> reservations;
    return reservations;
}

void SafeAreaReservation::SetInsets(ScreenInsets insets) {
    _insets = insets;
    if (IsActiveAndEnabled())
        SafeArea::ApplyAll();
}

void SafeAreaReservation::OnEnable() {
    Registry().push_back(this);
    SafeArea::ApplyAll();
}

void SafeAreaReservation::OnDisable() {
    std::erase(Registry(), this);
    SafeArea::ApplyAll();
}

} // namespace Zorva
