/*
 * Names the icons the app draws as single code points, which Utf8 turns into the string a Text can
 * show. The constants are plain numbers with no link to the font itself, so a name is right only
 * while the font has that glyph at that point.
 */
#pragma once

#include <string>

namespace Zorva::Icons {

// Code points of the Material icons font (FontFamily::Icons) the app uses.
inline constexpr char32_t Pause = 0xE034;
inline constexpr char32_t ChevronLeft = 0xE314;
inline constexpr char32_t ChevronRight = 0xE315;
inline constexpr char32_t ExpandMore = 0xE313;
inline constexpr char32_t VerticalAlignBottom = 0xE258;
inline constexpr char32_t Rotate = 0xE41A;
// As UTF-8 this one is the three bytes EE 97 8D; every value in the list lies between 0x0800 and
// 0xFFFF, so each takes three bytes.
inline constexpr char32_t Close = 0xE5CD;
inline constexpr char32_t Map = 0xE55B;
inline constexpr char32_t Ticket = 0xE638;
inline constexpr char32_t Hourglass = 0xE88B;
inline constexpr char32_t NavigateNext = 0xE5CC;
inline constexpr char32_t CardMembership = 0xE8F7;
inline constexpr char32_t Mail = 0xE158;
inline constexpr char32_t AccountCircle = 0xE853;
inline constexpr char32_t Call = 0xE0B0;
inline constexpr char32_t Notifications = 0xE7F4;
inline constexpr char32_t ArrowUpward = 0xE5D8;
inline constexpr char32_t ArrowDropDown = 0xE5C5;
inline constexpr char32_t HourglassFull = 0xE88C;
inline constexpr char32_t Check = 0xE5CA;
inline constexpr char32_t CheckCircle = 0xE86C;
// Shares its name with the event template the views use, so write it as Icons::Event; a using
// directive for this namespace inside Zorva could make a plain Event ambiguous.
inline constexpr char32_t Event = 0xE878;
inline constexpr char32_t Schedule = 0xE8B5;
// The highest value here, still inside Unicode's Private Use Area (E000 to F8FF), which has no
// standard characters: the text means nothing in a font without these icons.
inline constexpr char32_t QrCode = 0xEF6B;
inline constexpr char32_t Person = 0xE7FD;
inline constexpr char32_t Apps = 0xE5C3;
inline constexpr char32_t KeyboardArrowUp = 0xE316;
inline constexpr char32_t SportsEsports = 0xEA28;
inline constexpr char32_t LocalOffer = 0xE54E;
inline constexpr char32_t EmojiEvents = 0xEA23;
inline constexpr char32_t Explore = 0xE87A;
inline constexpr char32_t TravelExplore = 0xE2DB;
inline constexpr char32_t Hiking = 0xE50A;
inline constexpr char32_t TheaterComedy = 0xEA66;
inline constexpr char32_t AutoStories = 0xE666;
inline constexpr char32_t EventNote = 0xE616;
inline constexpr char32_t Restaurant = 0xE56C;
inline constexpr char32_t Storefront = 0xEA12;
inline constexpr char32_t Lock = 0xE897;
inline constexpr char32_t Wifi = 0xE63E;
inline constexpr char32_t SignalCellular = 0xE202;
inline constexpr char32_t CloudOff = 0xE2C1;
inline constexpr char32_t Delete = 0xE872;
inline constexpr char32_t Undo = 0xE166;
inline constexpr char32_t OpenInNew = 0xE89E;
inline constexpr char32_t Inbox = 0xE156;
inline constexpr char32_t Refresh = 0xE5D5;
inline constexpr char32_t Cake = 0xE7E9;

// The UTF-8 text of a code point (what a Text of the icons font shows).
std::string Utf8(char32_t codePoint);

} // namespace Zorva::Icons
