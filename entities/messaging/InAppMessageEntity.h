#pragma once

namespace Zorva {

// One in-app message. Its members arrive with the message inbox.
struct InAppMessageEntity {};

} // namespace Zorva
