#pragma once

namespace Zorva {

// What the visitor did with an in-app message. Kept on the device only.
enum class MessageStatus { Unread = 0, Read = 1, Deleted = 2 };

} // namespace Zorva
