/*
 * Generates the status map's codec and prunes the map to the messages received.
 */
#include "entities/messaging/InAppMessageStatusMap.h"

#include "entities/messaging/InAppMessageEntity.h"
#include "platform/json/Json.h"

#include <algorithm>

namespace Zorva {

template struct JsonCodec<InAppMessageStatusMap>;

InAppMessageStatusMap StatusesOfReceived(const InAppMessageStatusMap& statuses,
                                         const std::vector<InAppMessageEntity>& messages) {
    InAppMessageStatusMap kept;
    for (const auto& [id, status] : statuses) {
        // With statuses {5: 1, 9: 2} and messages 9 and 12, only 9: 2 is kept; 12 gains no entry.
        bool received = std::any_of(messages.begin(), messages.end(),
                                    [id = id](const InAppMessageEntity& m) { return m.UmbracoId == id; });
        if (received)
            kept.Set(id, status);
    }
    return kept;
}

} // namespace Zorva
