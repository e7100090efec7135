#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/OrderedMap.h"

namespace Zorva {

// The local statuses of in-app messages ("InAppMessageStatus"): message id to MessageStatus, in the
// order the entries were added. A message without an entry is unread; Unread is never stored.
// Stored as a JSON object whose member names are the ids in decimal.
using InAppMessageStatusMap = OrderedMap<int, int>;

// Read and written through this codec, instantiated once in InAppMessageStatusMap.cpp.
extern template struct JsonCodec<InAppMessageStatusMap>;

} // namespace Zorva
