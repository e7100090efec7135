#pragma once

namespace Zorva {

// One badge of the account. Its members arrive with the badges.
struct BadgeEntity {};

} // namespace Zorva
