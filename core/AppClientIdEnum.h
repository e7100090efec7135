#pragma once

#include <string>
#include <string_view>

namespace Zorva {

// The institution a build serves. Its number is the first part of every location id.
enum class AppClientIdEnum { Unknown = 0, QUAV = 46, Yorl = 79 };

// Parses a member name without regard to case; Unknown when it names no member.
AppClientIdEnum ParseAppClientId(std::string_view name);
// The canonical member name ("QUAV", "Yorl", "Unknown").
std::string AppClientIdName(AppClientIdEnum id);

} // namespace Zorva
