#pragma once

#include "platform/engine/Math.h"

namespace Zorva::Theme {

// The colours of the app's own screens (the service's named colours are the colour table).
inline constexpr Color Night = Color::FromHex(0x1F2A44); // headers, primary buttons
inline constexpr Color NightRaised = Color::FromHex(0x2E3C5E);
inline constexpr Color Paper = Color::FromHex(0xF4F1EC); // backgrounds
inline constexpr Color Card = Color::FromHex(0xFFFFFF);
inline constexpr Color Ink = Color::FromHex(0x1B1F24);    // body text
inline constexpr Color Muted = Color::FromHex(0x5B6472);  // secondary text
inline constexpr Color Accent = Color::FromHex(0xE4572E); // calls to action
inline constexpr Color Field = Color::FromHex(0xECE8E1);  // input fields on cards
inline constexpr Color Rim = Color::FromHex(0xC9CED6);    // outlines
inline constexpr Color FieldFace = Color::FromHex(0xF7F8FA);
inline constexpr Color SoftFace = Color::FromHex(0xE9EDF3);

} // namespace Zorva::Theme
