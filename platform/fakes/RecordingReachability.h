#pragma once

#include "platform/services/IReachability.h"

namespace Zorva {

// A reachability checker that measures nothing: a test reports Measured (offline by default) or
// the forced kind. It tests only when asked (Refresh, Force) and completes the test in the next
// Poll, raising the events as a real checker does.
class RecordingReachability final : public IReachability {
public:
    bool IsAvailable() const override { return Kind() != ReachabilityKind::NotReachable; }
    ReachabilityKind Kind() const override { return _forced ? *_forced : Measured; }
    void Refresh() override;
    void Poll() override;
    void Force(std::optional<ReachabilityKind> kind) override;

    ReachabilityKind Measured = ReachabilityKind::NotReachable;
    // Tests asked for with Refresh.
    int Refreshes() const { return _refreshes; }
    std::optional<ReachabilityKind> Forced() const { return _forced; }

private:
    std::optional<ReachabilityKind> _forced;
    bool _isTestPending = false;
    int _refreshes = 0;
    bool _reportedAvailable = false;
    ReachabilityKind _reportedKind = ReachabilityKind::NotReachable;
};

} // namespace Zorva
