/*
 * Holds a requested test as one pending flag, so several Refresh or Force calls before a Poll end
 * in a single completed check.
 */
#include "platform/fakes/RecordingReachability.h"

namespace Zorva {

void RecordingReachability::Refresh() {
    ++_refreshes;
    _isTestPending = true;
}

void RecordingReachability::Force(std::optional<ReachabilityKind> kind) {
    _forced = kind;
    _isTestPending = true;
}

void RecordingReachability::Poll() {
    if (!_isTestPending)
        return;
    // Cleared before the events, so a Refresh or Force made inside a handler stays pending for the
    // next Poll.
    _isTestPending = false;
    bool available = IsAvailable();
    ReachabilityKind kind = Kind();
    bool availabilityChanged = available != _reportedAvailable;
    bool kindChanged = kind != _reportedKind;
    _reportedAvailable = available;
    _reportedKind = kind;
    if (availabilityChanged)
        OnOnlineStatusChanged.Raise(available);
    if (kindChanged)
        OnReachabilityChanged.Raise(kind);
    OnOnlineCheckComplete.Raise(available, kind);
}

} // namespace Zorva
