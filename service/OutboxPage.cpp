#include "service/OutboxPage.h"

#include "service/ServiceClock.h"

#include <nlohmann/json.hpp>

namespace Zorva::Service {

bool OutboxPage::IsLoopbackPeer(std::string_view address) {
    return address == "127.0.0.1" || address == "::1" || address == "::ffff:127.0.0.1";
}

std::string OutboxPage::Render(const std::vector<OutboxMessage>& messages) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const OutboxMessage& m : messages) {
        list.push_back({{"Time", ServiceClock::FormatUtc(m.SentAt)},
                        {"AppClientId", m.InstitutionId},
                        {"AccountEmail", m.AccountEmail},
                        {"Kind", m.Kind},
                        {"Destination", m.Destination},
                        {"Code", m.Code}});
    }
    return list.dump();
}

} // namespace Zorva::Service
