#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/OrderedMap.h"

#include <vector>

namespace Zorva {

// The local statuses of in-app messages ("InAppMessageStatus"): message id to MessageStatus, in the
// order the entries were added. A message without an entry is unread; Unread is never stored.
// Stored as a JSON object whose member names are the ids in decimal.
using InAppMessageStatusMap = OrderedMap<int, int>;

struct InAppMessageEntity;

// The entries of the map, in their order, whose message is among those received.
InAppMessageStatusMap StatusesOfReceived(const InAppMessageStatusMap& statuses,
                                         const std::vector<InAppMessageEntity>& messages);

// Read and written through this codec, instantiated once in InAppMessageStatusMap.cpp.
extern template struct JsonCodec<InAppMessageStatusMap>;

} // namespace Zorva
