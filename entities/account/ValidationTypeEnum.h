#pragma once

namespace Zorva {

// Where the user receives the validation code.
enum class ValidationTypeEnum : int { Email = 0, Phone = 1 };

} // namespace Zorva
