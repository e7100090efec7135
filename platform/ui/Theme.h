#pragma once

#include "platform/engine/Math.h"
#include "platform/ui/TextStyle.h"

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
inline constexpr Color Placeholder = Color::FromHex(0x8A8F98);

// Sizes, in layout units.
inline constexpr float CardWidth = 980; // a card across a phone screen
inline constexpr float CardRadius = 40;
inline constexpr float ControlHeight = 132; // buttons and text fields on cards
inline constexpr float ControlRadius = 36;
inline constexpr float TitleHeight = 96; // the band a screen's title sits in

// Texts.
inline constexpr TextStyle ScreenTitle{60, FontWeight::Bold, Ink, Alignment::MiddleLeft, false};
inline constexpr TextStyle SectionTitle{50, FontWeight::SemiBold, Ink, Alignment::MiddleLeft, true};
inline constexpr TextStyle Body{40, FontWeight::Regular, Ink, Alignment::UpperLeft, true};
inline constexpr TextStyle Hint{34, FontWeight::Regular, Muted, Alignment::UpperLeft, true};
inline constexpr TextStyle Caption{36, FontWeight::Regular, Muted, Alignment::MiddleLeft, false};
inline constexpr TextStyle ButtonLabel{46, FontWeight::SemiBold, Color::White(), Alignment::MiddleCenter,
                                       true};
inline constexpr TextStyle FieldText{46, FontWeight::Regular, Ink, Alignment::MiddleLeft, false};
inline constexpr TextStyle Logo{140, FontWeight::Bold, Color::White(), Alignment::MiddleCenter, false};

} // namespace Zorva::Theme
