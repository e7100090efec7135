#pragma once

#include "hardware/BeaconAccuracy.h"
#include "platform/services/IBeaconRanging.h"

#include <deque>
#include <optional>
#include <vector>

namespace quav::hardware::mobile {

// Which beacon is closest over the last ranging snapshots, and whether it replaces the one chosen
// before. Pure: the facade keeps the snapshots and the published ranking.
class ClosestBeaconRule {
public:
    static constexpr size_t MaxSnapshots = 5;

    using Snapshot = std::vector<Zorva::RangedBeacon>;

    // Every beacon of the snapshots (oldest first) once, by its UUID-major-minor key compared
    // exactly, with its most recent reading; by ascending accuracy, ties in order of the key's first
    // appearance.
    static std::vector<Zorva::RangedBeacon> Rank(const std::deque<Snapshot>& snapshots);

    struct Verdict {
        bool IsNew = false;
        // The previous closest's accuracy to whole metres and the candidate's to two decimals
        // (half to even); empty when there is none.
        std::optional<BeaconAccuracy> PreviousRounded;
        std::optional<BeaconAccuracy> CandidateRounded;
    };

    // No candidate: false. No previous: true. Otherwise true only when the previous reading, rounded
    // to whole metres, is strictly greater than the candidate's, rounded to two decimals, and the
    // candidate is another beacon (UUID without regard to case, major, minor).
    static Verdict Decide(const Zorva::RangedBeacon* previous, const Zorva::RangedBeacon* candidate);

    static bool IsSameBeacon(const Zorva::RangedBeacon& a, const Zorva::RangedBeacon& b);
};

} // namespace quav::hardware::mobile
