/*
 * Numbers the kinds of phone that PhoneEntity carries as an int.
 */
#pragma once

namespace Zorva {

enum class PhoneTypeEnum : int { Home = 0, Mobile = 1, Work = 2 };

} // namespace Zorva
