#pragma once

namespace Zorva {

// The release state of an engagement app in the service's catalogue.
enum class EngagementAppStatus { Release = 0, Beta = 1, Alpha = 2, Retired = 3 };

} // namespace Zorva
