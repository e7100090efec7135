#pragma once

#include "platform/engine/Math.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/Theme.h"

#include <string>

namespace Zorva::OverlayStyle {

// The shell's colours (the app's theme); the service's named colours come from ColorTypes.
inline constexpr Color Night = Theme::Night;
inline constexpr Color NightRaised = Theme::NightRaised;
inline constexpr Color Paper = Theme::Paper;
inline constexpr Color Card = Theme::Card;
inline constexpr Color Ink = Theme::Ink;
inline constexpr Color Muted = Theme::Muted;
inline constexpr Color Accent = Theme::Accent;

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
