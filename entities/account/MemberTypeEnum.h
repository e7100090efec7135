/*
 * Numbers the kinds of member that MemberEntity carries as an int.
 */
#pragma once

namespace Zorva {

enum class MemberTypeEnum : int { Primary = 0, Cardholder = 1, AddOn = 2 };

} // namespace Zorva
