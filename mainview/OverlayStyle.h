#pragma once

#include "platform/engine/Math.h"
#include "platform/ui/MaterialIcons.h"

#include <string>

namespace Zorva::OverlayStyle {

// The shell's own colours; the app's named colours come from ColorTypes.
inline constexpr Color Night = Color::FromHex(0x1F2A44);
inline constexpr Color NightRaised = Color::FromHex(0x2E3C5E);
inline constexpr Color Paper = Color::FromHex(0xF4F1EC);
inline constexpr Color Card = Color::FromHex(0xFFFFFF);
inline constexpr Color Ink = Color::FromHex(0x1B1F24);
inline constexpr Color Muted = Color::FromHex(0x5B6472);
inline constexpr Color Accent = Color::FromHex(0xE4572E);

// The top bar that carries the title and the tabs, and the screen under it.
inline constexpr float TopBarHeight = 176;
inline constexpr float ScreenWidth = 1080;
inline constexpr float ScreenHeight = 1920;
inline constexpr float BodyHeight = ScreenHeight - TopBarHeight;

// Material icons.
inline constexpr char32_t IconCardMembership = Icons::CardMembership;
inline constexpr char32_t IconMail = Icons::Mail;
inline constexpr char32_t IconAccountCircle = Icons::AccountCircle;
inline constexpr char32_t IconCall = Icons::Call;
inline constexpr char32_t IconNotifications = Icons::Notifications;
inline constexpr char32_t IconClose = Icons::Close;
inline constexpr char32_t IconMap = Icons::Map;
inline constexpr char32_t IconTicket = Icons::Ticket;
inline constexpr char32_t IconHourglass = Icons::Hourglass;
inline constexpr char32_t IconChevronRight = Icons::NavigateNext;

} // namespace Zorva::OverlayStyle
