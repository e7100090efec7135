// The closest-beacon rule over a full window of five ranging snapshots of N beacons each (the
// ranking of every beacon by its latest reading and the decision against the previous closest),
// against sorting the same readings by accuracy.
#include "hardware/ClosestBeaconRule.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <deque>
#include <random>
#include <string>
#include <vector>

using namespace quav::hardware::mobile;
using Zorva::RangedBeacon;

namespace {

std::deque<ClosestBeaconRule::Snapshot> Window(int beacons) {
    std::mt19937 random(17);
    std::uniform_real_distribution<double> distance(0.2, 30.0);
    std::deque<ClosestBeaconRule::Snapshot> window;
    for (int s = 0; s < int(ClosestBeaconRule::MaxSnapshots); ++s) {
        ClosestBeaconRule::Snapshot snapshot;
        for (int b = 0; b < beacons; ++b) {
            RangedBeacon beacon;
            beacon.Uuid = "3d1f6a2e-8b4c-4f0e-9a7d-51c2e8b6f09" + std::to_string(b % 3);
            beacon.Major = 1;
            beacon.Minor = 1000 + b;
            beacon.Accuracy = distance(random);
            snapshot.push_back(std::move(beacon));
        }
        window.push_back(std::move(snapshot));
    }
    return window;
}

void ClosestBeacon(benchmark::State& state) {
    auto window = Window(int(state.range(0)));
    RangedBeacon previous = window.front().front();
    for (auto _ : state) {
        // As each ranging callback does: a new snapshot in, the oldest out, rank, decide.
        window.push_back(window.front());
        window.pop_front();
        auto ranking = ClosestBeaconRule::Rank(window);
        auto verdict = ClosestBeaconRule::Decide(&previous, ranking.empty() ? nullptr : &ranking.front());
        benchmark::DoNotOptimize(verdict.IsNew);
        benchmark::DoNotOptimize(ranking.data());
    }
}

void ClosestBeacon_Baseline(benchmark::State& state) {
    auto window = Window(int(state.range(0)));
    for (auto _ : state) {
        window.push_back(window.front());
        window.pop_front();
        std::vector<RangedBeacon> readings;
        for (const auto& snapshot : window)
            readings.insert(readings.end(), snapshot.begin(), snapshot.end());
        std::stable_sort(readings.begin(), readings.end(), [](const RangedBeacon& a, const RangedBeacon& b) {
            return a.Accuracy < b.Accuracy;
        });
        benchmark::DoNotOptimize(readings.data());
    }
}

} // namespace

BENCHMARK(ClosestBeacon)->Arg(100)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClosestBeacon_Baseline)->Arg(100)->Arg(10)->Unit(benchmark::kMicrosecond);
