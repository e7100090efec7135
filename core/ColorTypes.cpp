/*
 * Turns a colour name into one of a few fixed colours through a single switch; several names share
 * a constant, so changing one constant recolours each name that returns it.
 */
#include "core/ColorTypes.h"

namespace Zorva {

namespace {

// Takes red, green and blue as bytes but alpha as a fraction: Rgb(30, 155, 250) gives about 0.118,
// 0.608, 0.980 and alpha 1.
constexpr Color Rgb(float r, float g, float b, float a = 1.0f) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

constexpr Color Green = Rgb(0, 150, 14);
constexpr Color PinkRed = Rgb(252, 0, 113);
constexpr Color Blue = Rgb(30, 155, 250);
constexpr Color Purple = Rgb(192, 111, 248);
constexpr Color LightPink = Rgb(255, 233, 244);
constexpr Color White = Rgb(255, 255, 255);
constexpr Color Black = Rgb(0, 0, 0);

} // namespace

Color ColorOf(ColorTypes type) {
    switch (type) {
    case ColorTypes::Success:
    case ColorTypes::GenericMessage:
    case ColorTypes::ValidationMessageOk:
    case ColorTypes::TicketSentText:
        return Green;
    case ColorTypes::Failure:
    case ColorTypes::Error:
    case ColorTypes::ExpiredTicketDate:
        return PinkRed;
    case ColorTypes::UnreadNotification:
        return Blue;
    case ColorTypes::ReadNotification:
        return Blue.WithAlpha(0.35f);
    case ColorTypes::TodayAvailableSwitchActive:
    case ColorTypes::TicketNotScannedBackground:
        return White;
    case ColorTypes::TodayAvailableSwitchInActive:
        return Purple;
    case ColorTypes::TicketScannedBackground:
        return LightPink;
    case ColorTypes::ReservedTicketDate:
    case ColorTypes::NonTicketItemText:
    case ColorTypes::TicketUsedText:
    case ColorTypes::TicketScannedText:
        return Black;
    }
    // Reached for a number cast to ColorTypes that matches no case. The switch has no default, so
    // compilers can warn when a new name is left out.
    return Green;
}

} // namespace Zorva
