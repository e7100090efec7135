#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/SafeArea.h"

#include <vector>

namespace Zorva {

// Takes part of the screen for an overlay while its object is active and enabled (a bar along the
// top edge), so that every SafeArea leaves that part free.
class SafeAreaReservation : public Component {
public:
    const ScreenInsets& Insets() const { return _insets; }
    void SetInsets(ScreenInsets insets);

    // Active reservations, in the order they became active.
    static const std::vector<SafeAreaReservation*>& Active() { return Registry(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<SafeAreaReservation*>& Registry();
    ScreenInsets _insets;
};

} // namespace Zorva
