#pragma once

#include "platform/base/Event.h"

#include <optional>

namespace Zorva {

// Values equal those of the app's network status.
enum class ReachabilityKind : int {
    NotReachable = 0,
    ViaCarrier = 1,
    ViaLocalNetwork = 2,
};

// Internet reachability checker: periodically tests whether the internet can actually be reached.
// The runtime calls Poll once per frame on the main thread; tests finish and listeners run only there.
class IReachability {
public:
    virtual ~IReachability() = default;

    // A recent test reached the internet.
    virtual bool IsAvailable() const = 0;
    // How the last test reached it; NotReachable when it did not.
    virtual ReachabilityKind Kind() const = 0;
    // Starts a new test at once (after the one running, if any).
    virtual void Refresh() = 0;
    virtual void Poll() = 0;
    // Overrides the measurement until called with nullopt (automation, tests). NotReachable forces offline.
    // Every test while forced completes with the forced values.
    virtual void Force(std::optional<ReachabilityKind> kind) = 0;

    // Raised in Poll when a completed test changes the availability.
    Event<bool> OnOnlineStatusChanged;
    // Raised in Poll when a completed test changes the kind.
    Event<ReachabilityKind> OnReachabilityChanged;
    // Raised in Poll after every completed test, with its availability and kind.
    Event<bool, ReachabilityKind> OnOnlineCheckComplete;
};

} // namespace Zorva
