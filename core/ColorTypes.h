#pragma once

#include "platform/engine/Math.h"

namespace Zorva {

// The app's named colours.
enum class ColorTypes {
    Success = 0,
    Failure = 1,
    Error = 2,
    GenericMessage = 3,
    UnreadNotification = 4,
    ReadNotification = 5,
    TodayAvailableSwitchActive = 6,
    TodayAvailableSwitchInActive = 7,
    TicketScannedBackground = 8,
    TicketNotScannedBackground = 9,
    ValidationMessageOk = 10,
    ExpiredTicketDate = 11,
    ReservedTicketDate = 12,
    TicketSentText = 13,
    NonTicketItemText = 14,
    TicketUsedText = 15,
    TicketScannedText = 16,
};

// The colour of a name: bytes divided by 255, alpha 1 except ReadNotification (0.35). Values
// outside the table are green, like Success.
Color ColorOf(ColorTypes type);

} // namespace Zorva
