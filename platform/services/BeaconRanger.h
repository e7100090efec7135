#pragma once

#include "platform/services/IBeaconFrame.h"
#include "platform/services/IBeaconRadio.h"
#include "platform/services/IBeaconRanging.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Zorva {

// Beacon ranging over one or more radios: reads iBeacon frames from what they hear, keeps those of
// the regions, smooths each beacon's signal strength over a few seconds, estimates its distance by
// the log-distance path-loss model, and delivers one ranging period at a time.
//
// The adapter's state is that of the first radio (in the order added) that has one, so a simulated
// radio put first takes over once it is in use.
class BeaconRanger final : public IBeaconRanging {
public:
    struct Settings {
        double PeriodSeconds = 1.0;
        // Readings older than this are left out of a beacon's mean signal strength.
        double SmoothingSeconds = 5.0;
        // 2 in free space; higher indoors.
        double PathLossExponent = 2.0;
    };

    BeaconRanger() : BeaconRanger(Settings{}) {}
    explicit BeaconRanger(Settings settings);
    ~BeaconRanger() override;
    BeaconRanger(const BeaconRanger&) = delete;
    BeaconRanger& operator=(const BeaconRanger&) = delete;

    // The radio must outlive this ranger.
    void AddRadio(IBeaconRadio& radio);
    // Main thread, once a frame: the radios' news, state changes, and the period when it is over.
    void Poll(double now);

    void SetRegions(std::vector<BeaconRegion> regions) override;
    const std::vector<BeaconRegion>& Regions() const override { return _regions; }
    void StartRanging() override;
    void StopRanging() override;
    bool IsRanging() const override { return _ranging; }
    BluetoothLowEnergyState State() const override;
    void InitialiseStateService() override;
    void RequestEnable() override;

    // Metres from a signal strength and the measured power at one metre: 10^((power - rssi) / (10 n)).
    static double EstimateDistance(double rssi, int measuredPower, double pathLossExponent);

private:
    struct Reading {
        double Time = 0;
        int Rssi = 0;
    };
    struct Heard {
        IBeaconFrame Frame;
        std::deque<Reading> Readings;
        bool InPeriod = false;
    };

    void Hear(const BeaconAdvertisement& advertisement, double now);
    bool IsInRegions(const IBeaconFrame& frame) const;
    void DeliverPeriod(double now);

    Settings _settings;
    std::vector<IBeaconRadio*> _radios;
    std::vector<Subscription> _subscriptions;
    std::vector<BeaconRegion> _regions;
    std::vector<std::optional<BeaconUuid>> _regionUuids;
    bool _ranging = false;
    bool _watching = false;
    bool _reportState = false;
    std::optional<BluetoothLowEnergyState> _reportedState;
    std::optional<double> _periodStart;
    double _now = 0;
    // In order of first hearing.
    std::vector<Heard> _heard;
    std::map<std::string, size_t> _heardIndex;
};

} // namespace Zorva
