/*
 * Decides whether a peer address is loopback and writes outbox messages as a JSON array.
 */
#include "service/OutboxPage.h"

#include "service/RecordTables.h"

#include <nlohmann/json.hpp>

namespace Zorva::Service {

bool OutboxPage::IsLoopbackPeer(std::string_view address) {
    return address == "127.0.0.1" || address == "::1" || address == "::ffff:127.0.0.1";
}

std::string OutboxPage::Render(const std::vector<OutboxMessage>& messages) {
    // Keeps the order given; no messages yield [].
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const OutboxMessage& m : messages) {
        list.push_back(RecordTables::Outbox().ToWire(m, {}));
    }
    return list.dump();
}

} // namespace Zorva::Service
