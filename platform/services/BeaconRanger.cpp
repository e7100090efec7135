/*
 * Collects iBeacon readings from the radios and hands them out as periodic lists of beacons with a
 * mean signal strength and an estimated distance. Radios raise advertisements into Hear, which
 * files those matching a region under the beacon's UUID, major and minor, so readings of one
 * beacon from several radios are merged. Poll drives the rest: it sets the clock, polls the
 * radios, reports state changes and closes a period when its time is up. Without regular Poll
 * calls, neither periods nor states are delivered.
 */
#include "platform/services/BeaconRanger.h"

#include "platform/base/Log.h"

#include <cmath>

namespace Zorva {

namespace {

std::string KeyOf(const IBeaconFrame& frame) {
    return FormatBeaconUuid(frame.Uuid) + "-" + std::to_string(frame.Major) + "-" +
           std::to_string(frame.Minor);
}

} // namespace

BeaconRanger::BeaconRanger(Settings settings) : _settings(settings) {}

BeaconRanger::~BeaconRanger() {
    // _radios and _subscriptions run in parallel. The handlers capture this, so they must be gone
    // before the ranger is.
    for (size_t i = 0; i < _radios.size(); ++i)
        _radios[i]->OnAdvertisement.Unsubscribe(_subscriptions[i]);
}

void BeaconRanger::AddRadio(IBeaconRadio& radio) {
    _radios.push_back(&radio);
    _subscriptions.push_back(
        radio.OnAdvertisement.Subscribe([this](const BeaconAdvertisement& a) { Hear(a, _now); }));
    // A radio added late catches up with whatever the others have already been told to do.
    if (_watching)
        radio.StartWatching();
    if (_ranging)
        radio.StartDiscovery();
}

double BeaconRanger::EstimateDistance(double rssi, int measuredPower, double pathLossExponent) {
    // With a measured power of -59 and an exponent of 2, an rssi of -59 gives 1 metre and -79
    // gives 10^(20/20) = 10 metres.
    return std::pow(10.0, (double(measuredPower) - rssi) / (10.0 * pathLossExponent));
}

void BeaconRanger::SetRegions(std::vector<BeaconRegion> regions) {
    _regions = std::move(regions);
    _regionUuids.clear();
    for (const BeaconRegion& region : _regions) {
        // An unreadable UUID still takes a slot, so _regionUuids keeps the same indexes as
        // _regions; IsInRegions skips the empty slot.
        _regionUuids.push_back(ParseBeaconUuid(region.Uuid));
        if (!_regionUuids.back())
            Log::Warning("Beacon region " + region.Name + " is not ranged: its UUID is not a UUID");
    }
}

void BeaconRanger::StartRanging() {
    _periodStart.reset(); // the next poll opens a fresh period
    // Beacons heard before this call are not listed until heard again, though their recent
    // readings still count towards the mean.
    for (Heard& heard : _heard)
        heard.InPeriod = false;
    if (_ranging)
        return;
    _ranging = true;
    for (IBeaconRadio* radio : _radios)
        radio->StartDiscovery();
}

void BeaconRanger::StopRanging() {
    if (!_ranging)
        return;
    _ranging = false;
    for (IBeaconRadio* radio : _radios)
        radio->StopDiscovery();
}

BluetoothLowEnergyState BeaconRanger::State() const {
    for (const IBeaconRadio* radio : _radios) {
        if (auto state = radio->State())
            return *state;
    }
    return BluetoothLowEnergyState::Unknown;
}

void BeaconRanger::InitialiseStateService() {
    // The current state is reported at the next poll, and every change after it.
    _reportState = true;
    _reportedState.reset();
    if (_watching)
        return;
    _watching = true;
    for (IBeaconRadio* radio : _radios)
        radio->StartWatching();
}

void BeaconRanger::RequestEnable() {
    for (IBeaconRadio* radio : _radios)
        radio->RequestPowerOn();
}

bool BeaconRanger::IsInRegions(const IBeaconFrame& frame) const {
    for (size_t i = 0; i < _regions.size(); ++i) {
        const BeaconRegion& region = _regions[i];
        // A region's Major or Minor of 0 matches any value.
        if (_regionUuids[i] && *_regionUuids[i] == frame.Uuid &&
            (region.Major == 0 || region.Major == frame.Major) &&
            (region.Minor == 0 || region.Minor == frame.Minor))
            return true;
    }
    return false;
}

void BeaconRanger::Hear(const BeaconAdvertisement& advertisement, double now) {
    if (!_ranging)
        return;
    auto frame = ParseIBeaconManufacturerData(advertisement.CompanyId, advertisement.Data);
    if (!frame || !IsInRegions(*frame))
        return;
    std::string key = KeyOf(*frame);
    // The candidate position is the end of _heard. Entries are never removed from it, so stored
    // positions stay right.
    auto [it, added] = _heardIndex.try_emplace(key, _heard.size());
    if (added)
        _heard.push_back(Heard{*frame, {}, false});
    Heard& heard = _heard[it->second];
    heard.Frame = *frame; // the measured power may have been re-calibrated
    heard.Readings.push_back({now, advertisement.Rssi});
    heard.InPeriod = true;
}

void BeaconRanger::DeliverPeriod(double now) {
    std::vector<RangedBeacon> period;
    for (Heard& heard : _heard) {
        // Readings are appended in time order, so dropping from the front is enough. With 5
        // seconds of smoothing and now at 12, those before 7 go and one at exactly 7 stays.
        while (!heard.Readings.empty() && heard.Readings.front().Time < now - _settings.SmoothingSeconds)
            heard.Readings.pop_front();
        // A beacon silent during this period is left out even if older readings remain within the
        // smoothing time.
        if (!heard.InPeriod || heard.Readings.empty())
            continue;
        heard.InPeriod = false;
        double sum = 0;
        for (const Reading& r : heard.Readings)
            sum += r.Rssi;
        const double rssi = sum / double(heard.Readings.size());
        RangedBeacon beacon;
        beacon.Uuid = FormatBeaconUuid(heard.Frame.Uuid);
        beacon.Major = heard.Frame.Major;
        beacon.Minor = heard.Frame.Minor;
        beacon.Rssi = rssi;
        beacon.MeasuredPower = heard.Frame.MeasuredPower;
        beacon.Accuracy = EstimateDistance(rssi, heard.Frame.MeasuredPower, _settings.PathLossExponent);
        period.push_back(std::move(beacon));
    }
    // Raised for an empty period too, so listeners learn that nothing was heard.
    OnRangingPeriod.Raise(period);
}

void BeaconRanger::Poll(double now) {
    // Set before the radios are polled, because Hear stamps readings with _now.
    _now = now;
    for (IBeaconRadio* radio : _radios)
        radio->Poll(now);
    if (_reportState) {
        BluetoothLowEnergyState state = State();
        // An empty _reportedState differs from every state, so the first poll after
        // InitialiseStateService always reports.
        if (_reportedState != state) {
            _reportedState = state;
            OnStateChanged.Raise(state);
        }
    }
    if (!_ranging)
        return;
    if (!_periodStart) {
        _periodStart = now;
        return;
    }
    if (now - *_periodStart >= _settings.PeriodSeconds) {
        // The next period counts from this poll, not from the planned end: started at 10.0 and
        // polled at 11.02, it runs on from 11.02. Setting it before delivery lets a handler's
        // StartRanging reset stand.
        _periodStart = now;
        DeliverPeriod(now);
    }
}

} // namespace Zorva
