/*
 * Presents several location sources as one. Start, Stop and Poll go to all of them, while Status
 * and LastPosition each ask Answering afresh which source speaks for the group, so the answer can
 * move from one source to another between calls.
 */
#include "platform/services/CombinedLocation.h"

namespace Zorva {

const char* LocationServiceStatusName(LocationServiceStatus status) {
    switch (status) {
    case LocationServiceStatus::Stopped:
        return "Stopped";
    case LocationServiceStatus::Initializing:
        return "Initializing";
    case LocationServiceStatus::Running:
        return "Running";
    case LocationServiceStatus::Failed:
        return "Failed";
    }
    return "Stopped";
}

void CombinedLocation::Start() {
    for (ILocationService* source : _sources)
        source->Start();
}

void CombinedLocation::Stop() {
    for (ILocationService* source : _sources)
        source->Stop();
}

void CombinedLocation::Poll() {
    for (ILocationService* source : _sources)
        source->Poll();
}

const ILocationService* CombinedLocation::Answering() const {
    // The first running source with a position wins, so list order is priority.
    for (const ILocationService* source : _sources) {
        if (source->Status() == LocationServiceStatus::Running && source->LastPosition())
            return source;
    }
    // With none ready, the last source speaks for all: if the first is Initializing and the last
    // Stopped, the status is Stopped.
    return _sources.empty() ? nullptr : _sources.back();
}

LocationServiceStatus CombinedLocation::Status() const {
    const ILocationService* source = Answering();
    return source ? source->Status() : LocationServiceStatus::Failed;
}

std::optional<GeoPosition> CombinedLocation::LastPosition() const {
    const ILocationService* source = Answering();
    return source ? source->LastPosition() : std::nullopt;
}

} // namespace Zorva
