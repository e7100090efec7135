#pragma once

namespace Zorva {

// The kind of an app registered on an account.
enum class AppTypeEnum : int { Website = 0, Zorva = 1, Attendee = 2, Recurring = 3 };

} // namespace Zorva
