/*
 * Fronts the beacon ranging, permission and QR camera services for the rest of the app.
 * DetectBeacons subscribes to ranging and state changes; a state report travels through
 * OnBlueToothStateChangeEvent to the readiness check, which starts ranging. Each ranging period
 * then joins a short snapshot buffer, and a new closest beacon publishes a fresh ranking to the
 * listeners. For QR codes, InitQRCamera builds a view, starts its preview and relays the decoder's
 * results. Shutdown undoes both sides and also runs when the component is destroyed.
 */
#include "hardware/HardwareAccess.h"

#include "hardware/CameraPreviewScript.h"
#include "hardware/CameraViewTemplate.h"
#include "hardware/ClosestBeaconRule.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ServiceRegistry.h"
#include "platform/services/IPermissions.h"
#include "platform/services/IQrCamera.h"

#include <set>

namespace quav::hardware::mobile {

using namespace Zorva;

namespace {

constexpr const char* RegionNamePrefix = "com.app.bRegion";

std::string StateText(BluetoothLowEnergyState state) {
    return BluetoothStateName(state);
}

std::string Text(const std::optional<BeaconAccuracy>& value) {
    return value ? value->ToString() : "";
}

} // namespace

IBeaconRanging& HardwareAccess::Ranging() const {
    return GetRuntime().Services().Get<IBeaconRanging>();
}

IPermissions& HardwareAccess::Permissions() const {
    return GetRuntime().Services().Get<IPermissions>();
}

IQrCamera& HardwareAccess::Camera() const {
    return GetRuntime().Services().Get<IQrCamera>();
}

// Diagnostics ---------------------------------------------------------------------------------------

void HardwareAccess::broadCastDebug(const std::string& line) {
    Log::Info("BLUETOOTH: Broadcasted message: " + line);
    OnHardwareDebugEvent.Raise(line);
}

// Regions -------------------------------------------------------------------------------------------

void HardwareAccess::AddRequiredBeaconRegions(const std::vector<CloudServiceBeaconItem>* beacons) {
    if (!beacons || beacons->empty())
        return;
    std::vector<BeaconRegion> regions;
    std::set<std::string> seen;
    for (const CloudServiceBeaconItem& item : *beacons) {
        // An entry without a UUID names nothing to range.
        if (item.BeaconUUID.IsNull() || item.BeaconUUID.IsEmpty())
            continue;
        const std::string& uuid = item.BeaconUUID;
        // UUIDs are compared exactly here, so two spellings that differ in case give two regions.
        if (!seen.insert(uuid).second)
            continue;
        // Numbered by the regions kept so far, so skipped entries leave no gap in the names.
        regions.push_back({RegionNamePrefix + std::to_string(regions.size()), uuid, 0, 0});
    }
    // Reached when no entry had a UUID. SetRegions is not called, so the service is left with the
    // regions it had.
    if (regions.empty()) {
        broadCastDebug("BLUETOOTH: No Beacon regions availble.");
        return;
    }
    Ranging().SetRegions(std::move(regions));
}

// Detection -----------------------------------------------------------------------------------------

void HardwareAccess::DetectBeacons() {
    broadCastDebug("BLUETOOTH: Detect Beacons");
    // Nothing is subscribed when the check fails, so a later call can simply try again.
    if (!CheckIfBluetoothSupported())
        return;
    broadCastDebug("BLUETOOTH: Beacons supported ");
    IBeaconRanging& ranging = Ranging();
    // Dropping the earlier subscription first lets DetectBeacons be called again; with two in
    // place, each period would enter the snapshot buffer twice.
    ranging.OnRangingPeriod.Unsubscribe(_rangingSubscription);
    _rangingSubscription = ranging.OnRangingPeriod.Subscribe(
        this, [this](const std::vector<RangedBeacon>& beacons) { OnBeaconRangeChanged(beacons); });
    broadCastDebug("BLUETOOTH: BeaconRangeChangedEvent Registered");
    broadCastDebug("BLUETOOTH: Bluetooth is not ready. Current state is: " + StateText(GetBluetoothState()));
    // Clears out listeners that others added as well, so one that wants state changes has to
    // subscribe again after this.
    OnBlueToothStateChangeEvent.Clear();
    OnBlueToothStateChangeEvent.Subscribe(
        this, [this](BluetoothLowEnergyState state) { CheckIfBluetoothReadyForBeaconDetection(state); });
    // Comes last, so that a state reported while the service starts up already finds its
    // listeners.
    EnableBlueTooth();
}

bool HardwareAccess::CheckIfBluetoothSupported() {
    IPermissions& permissions = Permissions();
    // On Android, Bluetooth scans can depend on the location permission. The outcome of the
    // request is not looked at here; the return value rests on the Bluetooth state alone.
    if (!permissions.HasUserAuthorizedPermission(PermissionName::CoarseLocation))
        permissions.RequestUserPermission(PermissionName::CoarseLocation);
    BluetoothLowEnergyState state = GetBluetoothState();
    if (state == BluetoothLowEnergyState::Unsupported || state == BluetoothLowEnergyState::Unauthorized) {
        broadCastDebug("BLUETOOTH: BlueTooth Not Supported on this device.State: " + StateText(state));
        Log::Info("BLUETOOTH: BlueTooth Not Supported on this device. State: " + StateText(state));
        return false;
    }
    // An unknown state still counts as supported, because scanning waits for a later report that
    // the radio is usable.
    if (state == BluetoothLowEnergyState::Unknown)
        Log::Info("BLUETOOTH: BlueTooth state is unknown on this device. State: " + StateText(state));
    else
        Log::Info("BLUETOOTH: BlueTooth  Supported on this device. State: " + StateText(state));
    return true;
}

void HardwareAccess::EnableBlueTooth() {
    Log::Info("BLUETOOTH: EnableBluetooth");
    IBeaconRanging& ranging = Ranging();
    // Replaces the earlier subscription, so that repeated calls do not relay each state change
    // more than once.
    ranging.OnStateChanged.Unsubscribe(_stateSubscription);
    _stateSubscription = ranging.OnStateChanged.Subscribe(
        this, [this](BluetoothLowEnergyState state) { OnBlueToothStateChanged(state); });
    ranging.InitialiseStateService();
    ranging.RequestEnable();
}

HardwareAccess::BluetoothLowEnergyState HardwareAccess::GetBluetoothState() const {
    return Ranging().State();
}

// Passes the service's state on to this class's own event; the listener added in DetectBeacons
// decides from it whether to scan.
void HardwareAccess::OnBlueToothStateChanged(BluetoothLowEnergyState state) {
    Log::Info("BLUETOOTH: stateChanged:" + StateText(state));
    OnBlueToothStateChangeEvent.Raise(state);
}

void HardwareAccess::CheckIfBluetoothReadyForBeaconDetection(BluetoothLowEnergyState state) {
    broadCastDebug("BLUETOOTH: CheckIfBluetoothReadyForBeaconDetection State:" + StateText(state));
    if (state == BluetoothLowEnergyState::PoweredOn || state == BluetoothLowEnergyState::IBeaconOnly)
        ScanForBeacons();
    else
        IsBluetoothEnabled = false;
}

void HardwareAccess::ScanForBeacons() {
    // The flag is set by the first scan and cleared by StopDetectingBeacons or Shutdown, so
    // repeated powered-on reports do not start ranging twice.
    if (IsBluetoothInitialized) {
        Log::Info("BLUETOOTH: Tried to scan for Beacons but IsBluetoothInialized=false");
        return;
    }
    IsBluetoothInitialized = true;
    IsBluetoothEnabled = true;
    Log::Info("BLUETOOTH: Scanning for Beacons started");
    Ranging().StartRanging();
}

// Clearing the first flag lets a later scan start again. The subscriptions and the last published
// ranking stay, so GetAllBeacons still answers afterwards.
void HardwareAccess::StopDetectingBeacons() {
    IsBluetoothInitialized = false;
    IsBluetoothEnabled = false;
    broadCastDebug("BLUETOOTH: Stop Detecting Beacons");
    Ranging().StopRanging();
}

// Closest beacon ------------------------------------------------------------------------------------

void HardwareAccess::OnBeaconRangeChanged(const std::vector<RangedBeacon>& beacons) {
    // Most work happens in this call: it buffers the period, ranks the beacons and, when it
    // returns true, has already replaced _allDetectedBeacons.
    if (!IsNewClosestBeacon(beacons))
        return;
    if (_allDetectedBeacons->empty())
        Log::Info("BLUETOOTH: No Beacons Close");
    else
        Log::Info("BLUETOOTH: New Closest Beacon: " +
                  EncodeJson(BeaconItemMapper(_allDetectedBeacons->front())));
    // Compares pointers, not contents. Each accepted ranking is a new allocation, so listeners are
    // told once per ranking.
    if (_allDetectedBeacons != _recentlyDetectedBeacons) {
        OnBeaconDetectedEvent.Raise(BeaconItemMapper(_allDetectedBeacons.get()));
        _recentlyDetectedBeacons = _allDetectedBeacons;
    }
}

bool HardwareAccess::IsNewClosestBeacon(const std::vector<RangedBeacon>& beacons) {
    // Empty periods are buffered too. With a limit of five, a beacon that is no longer seen leaves
    // the ranking after five further periods.
    _tempBeaconBuffer.push_back(beacons);
    if (_tempBeaconBuffer.size() > ClosestBeaconRule::MaxSnapshots)
        _tempBeaconBuffer.pop_front();
    std::vector<RangedBeacon> ranking = ClosestBeaconRule::Rank(_tempBeaconBuffer);
    // Both pointers lead into vectors, one published and one local, so they must not be used once
    // the ranking is moved and published below.
    const RangedBeacon* previous = _allDetectedBeacons->empty() ? nullptr : &_allDetectedBeacons->front();
    const RangedBeacon* candidate = ranking.empty() ? nullptr : &ranking.front();
    ClosestBeaconRule::Verdict verdict = ClosestBeaconRule::Decide(previous, candidate);
    // The published ranking stays untouched in this case, so later periods are compared with the
    // readings it was published with.
    if (!verdict.IsNew)
        return false;
    // Gives an empty string for a missing beacon, as with the previous one at the first detection.
    auto part = [](const RangedBeacon* b, auto member) { return b ? member(*b) : std::string(); };
    auto uuid = [](const RangedBeacon& b) { return b.Uuid; };
    auto major = [](const RangedBeacon& b) { return std::to_string(b.Major); };
    auto minor = [](const RangedBeacon& b) { return std::to_string(b.Minor); };
    Log::Info("BLUETOOTH: NewBeacon Accuracy: Orig Accuracy: " + Text(verdict.PreviousRounded) +
              " New Accuracy: " + Text(verdict.CandidateRounded) + "  Orig: " + part(previous, uuid) + "." +
              part(previous, major) + "." + part(previous, minor) + "  New: Orig: " + part(candidate, uuid) +
              "." + part(candidate, major) + "." + part(candidate, minor));
    // A new vector replaces the old one and is never edited in place, so _recentlyDetectedBeacons
    // can go on holding the earlier ranking unchanged.
    _allDetectedBeacons = std::make_shared<const std::vector<RangedBeacon>>(std::move(ranking));
    return true;
}

BeaconItem HardwareAccess::BeaconItemMapper(const RangedBeacon& beacon) {
    return BeaconItem{beacon.Uuid, beacon.Accuracy, beacon.Major, beacon.Minor};
}

// A null list gives an empty result; otherwise the order is kept, with the closest beacon first.
std::vector<BeaconItem> HardwareAccess::BeaconItemMapper(const std::vector<RangedBeacon>* beacons) {
    std::vector<BeaconItem> items;
    if (!beacons)
        return items;
    items.reserve(beacons->size());
    for (const RangedBeacon& beacon : *beacons)
        items.push_back(BeaconItemMapper(beacon));
    return items;
}

// Returns a copy of the last published ranking, not of the latest ranging period.
std::vector<BeaconItem> HardwareAccess::GetAllBeacons() const {
    return BeaconItemMapper(_allDetectedBeacons.get());
}

// QR camera -----------------------------------------------------------------------------------------

bool HardwareAccess::CheckIfCameraSupported() {
    IPermissions& permissions = Permissions();
    if (!permissions.HasUserAuthorizedPermission(PermissionName::Camera))
        permissions.RequestUserPermission(PermissionName::Camera);
    // Asks the camera service after any request has been made, so the result is the permission as
    // it stands at this moment.
    return Camera().HasCameraPermission();
}

void HardwareAccess::InitQRCamera(const CameraViewTemplate& cameraView, GameObject& container) {
    // Stops the decoder of an earlier view in this container and removes the container's children,
    // so views do not pile up.
    DeactivateQRCamera(container);
    GameObject& view = cameraView.Build(container);
    QRCodeDecoderScript* decoder = view.GetComponentInChildren<QRCodeDecoderScript>(true);
    CameraPreviewScript* preview = view.GetComponentInChildren<CameraPreviewScript>(true);
    // The view has already been built by now and stays in the container; only the camera is left
    // off.
    if (!decoder || !preview) {
        Log::Error("The camera view has no QR decoder or no preview controller: no camera is started");
        return;
    }
    // Remembered so that Shutdown can stop the decoder and destroy its view without knowing the
    // container.
    _qrController = decoder;
    // The start has to come before the attachment, since the script's Preview() is null until
    // then.
    preview->StartPreview();
    decoder->AttachPreview(*preview);
    // Shows a picture the device already has; if it has none yet, the null picture keeps the
    // surface hidden.
    if (preview->HasLiveDevice())
        preview->SetPreviewTexture(preview->DevicePreviewPicture());
    // An earlier decoder may sit in another container, which the clean-up above did not touch.
    // Letting go of it here leaves the facade listening to one decoder.
    if (QRCodeDecoderScript* old = _qrSubscribedTo.Get())
        old->OnScanFinished.Unsubscribe(_qrSubscription);
    _qrSubscription =
        decoder->OnScanFinished.Subscribe(this, [this](const std::string& text) { OnQRCodeCaptured(text); });
    _qrSubscribedTo = decoder;
}

void HardwareAccess::StopQRDecoder(QRCodeDecoderScript& decoder) {
    decoder.StopDecoding();
    // Any decoder may be passed in, so the stored subscription and references are reset only when
    // they belong to this one.
    if (_qrSubscribedTo == &decoder) {
        decoder.OnScanFinished.Unsubscribe(_qrSubscription);
        _qrSubscription = {};
        _qrSubscribedTo.Reset();
    }
    if (_qrController == &decoder)
        _qrController.Reset();
}

void HardwareAccess::DeactivateQRCamera(GameObject& container) {
    // The decoder is stopped and unsubscribed before its object is destroyed along with the other
    // children.
    if (QRCodeDecoderScript* decoder = container.GetComponentInChildren<QRCodeDecoderScript>(true))
        StopQRDecoder(*decoder);
    // The container's own children go (the shared tools' DestroyChildren does the same).
    for (const auto& child : container.Children())
        child->Destroy();
}

void HardwareAccess::OnQRCodeCaptured(const std::string& text) {
    OnQRCodeReadEvent.Raise(text);
}

// Replacement and end ---------------------------------------------------------------------------------------

void HardwareAccess::Shutdown() {
    IBeaconRanging& ranging = Ranging();
    // Quietly: the listeners of this facade's lines are going too.
    if (IsBluetoothInitialized)
        ranging.StopRanging();
    IsBluetoothInitialized = false;
    IsBluetoothEnabled = false;
    // Both handlers capture this, so they must be gone before the component is.
    ranging.OnRangingPeriod.Unsubscribe(_rangingSubscription);
    ranging.OnStateChanged.Unsubscribe(_stateSubscription);
    _rangingSubscription = {};
    _stateSubscription = {};
    // The pointer is held locally because StopQRDecoder resets _qrController, and the owner is
    // still needed for the Destroy call.
    if (QRCodeDecoderScript* decoder = _qrController.Get()) {
        StopQRDecoder(*decoder);
        decoder->Owner().Destroy(); // the camera view it belongs to
    }
}

void HardwareAccess::OnDestroy() {
    // The service lookup in Shutdown can fail while the run is being torn down, and that must not
    // escape from destruction.
    try {
        Shutdown();
    } catch (const MissingServiceError&) {
        // The run is ending and the devices have gone already: nothing is left to stop.
    }
}

} // namespace quav::hardware::mobile
