/*
 * Merges recent ranging snapshots into one list ordered by distance, and judges whether its first
 * entry should replace the beacon chosen earlier. Rank supplies the candidate, and Decide compares
 * it with the previous choice on rounded distances. No state is kept between calls, so the caller
 * passes in both the snapshots and the previous beacon.
 */
#include "hardware/ClosestBeaconRule.h"

#include "platform/base/TextCase.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace quav::hardware::mobile {

using Zorva::RangedBeacon;

std::vector<RangedBeacon> ClosestBeaconRule::Rank(const std::deque<Snapshot>& snapshots) {
    std::vector<RangedBeacon> ranking;
    std::unordered_map<std::string, size_t> slots;
    std::string key;
    for (const Snapshot& snapshot : snapshots) {
        for (const RangedBeacon& beacon : snapshot) {
            key.assign(beacon.Uuid);
            key += '-';
            key += std::to_string(beacon.Major);
            key += '-';
            key += std::to_string(beacon.Minor);
            // The slot is the index the next push_back will fill. With A at 3.0 and B at 2.0, a
            // later A at 1.5 overwrites slot 0.
            auto [it, added] = slots.try_emplace(key, ranking.size());
            if (added)
                ranking.push_back(beacon);
            else
                ranking[it->second] = beacon; // the latest reading, in the place of the first
        }
    }
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const RangedBeacon& a, const RangedBeacon& b) { return a.Accuracy < b.Accuracy; });
    return ranking;
}

// Ignores the case of the UUID, while the keys in Rank do not.
bool ClosestBeaconRule::IsSameBeacon(const RangedBeacon& a, const RangedBeacon& b) {
    return Zorva::EqualsIgnoreCase(a.Uuid, b.Uuid) && a.Major == b.Major && a.Minor == b.Minor;
}

ClosestBeaconRule::Verdict ClosestBeaconRule::Decide(const RangedBeacon* previous,
                                                     const RangedBeacon* candidate) {
    Verdict verdict;
    // Coarser rounding on this side: a previous 2.4 counts as 2, so another beacon at 1.99
    // replaces it, while a previous 1.4 counts as 1 and holds against 1.20.
    if (previous) {
        if (auto value = BeaconAccuracy::FromDouble(previous->Accuracy))
            verdict.PreviousRounded = value->Rounded(0);
    }
    if (candidate) {
        if (auto value = BeaconAccuracy::FromDouble(candidate->Accuracy))
            verdict.CandidateRounded = value->Rounded(2);
    }
    if (!candidate)
        return verdict;
    if (!previous) {
        verdict.IsNew = true;
        return verdict;
    }
    // An accuracy that is not a number compares as nothing: no change.
    verdict.IsNew = verdict.PreviousRounded && verdict.CandidateRounded &&
                    *verdict.PreviousRounded > *verdict.CandidateRounded &&
                    !IsSameBeacon(*previous, *candidate);
    return verdict;
}

} // namespace quav::hardware::mobile
