#pragma once

#include "hardware/BeaconItem.h"
#include "hardware/CloudServiceBeaconItem.h"
#include "hardware/QRCodeDecoderScript.h"
#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/services/IBeaconRanging.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Zorva {
class GameObject;
class IBeaconRanging;
class IPermissions;
class IQrCamera;
} // namespace Zorva

namespace quav::hardware::mobile {

struct CameraViewTemplate;

// The one way into the device's beacon ranging and QR camera: turns their callbacks into the app's
// events (beacon detections when another beacon becomes the closest, Bluetooth states, QR texts,
// diagnostic lines). Lives on the application manager's object; the main view controller
// configures it after each sign-in.
class HardwareAccess : public Zorva::Component {
public:
    using BluetoothLowEnergyState = Zorva::BluetoothLowEnergyState;
    using RangedBeacon = Zorva::RangedBeacon;
    using Ranking = std::shared_ptr<const std::vector<RangedBeacon>>;

    using BeaconDetectedEvent = Zorva::Event<const std::vector<BeaconItem>&>;
    using BlueToothStateChangeEvent = Zorva::Event<BluetoothLowEnergyState>;
    using HardwareDebugEvent = Zorva::Event<const std::string&>;
    using QRReadEvent = Zorva::Event<const std::string&>;

    BeaconDetectedEvent OnBeaconDetectedEvent;
    BlueToothStateChangeEvent OnBlueToothStateChangeEvent;
    HardwareDebugEvent OnHardwareDebugEvent;
    // The current ranking, closest first; and the one last published (compared by identity).
    Ranking _allDetectedBeacons = std::make_shared<std::vector<RangedBeacon>>();
    Ranking _recentlyDetectedBeacons = std::make_shared<std::vector<RangedBeacon>>();
    bool AllowBluetoothTools = false;
    bool AllowCameraTools = false;
    bool IsBluetoothInitialized = false;
    bool IsBluetoothEnabled = false;
    bool IsCameraEnabled = false;
    // The last ranging snapshots, oldest first, at most five.
    std::deque<std::vector<RangedBeacon>> _tempBeaconBuffer{std::vector<RangedBeacon>{}};
    Zorva::Ref<QRCodeDecoderScript> _qrController;
    QRReadEvent OnQRCodeReadEvent;

    // Beacons.
    void AddRequiredBeaconRegions(const std::vector<CloudServiceBeaconItem>* beacons);
    void AddRequiredBeaconRegions(const std::vector<CloudServiceBeaconItem>& beacons) {
        AddRequiredBeaconRegions(&beacons);
    }
    void DetectBeacons();
    void StopDetectingBeacons();
    bool CheckIfBluetoothSupported();
    void EnableBlueTooth();
    BluetoothLowEnergyState GetBluetoothState() const;
    void CheckIfBluetoothReadyForBeaconDetection(BluetoothLowEnergyState state);
    void ScanForBeacons();
    void OnBeaconRangeChanged(const std::vector<RangedBeacon>& beacons);
    bool IsNewClosestBeacon(const std::vector<RangedBeacon>& beacons);
    static std::vector<BeaconItem> BeaconItemMapper(const std::vector<RangedBeacon>* beacons);
    static BeaconItem BeaconItemMapper(const RangedBeacon& beacon);
    std::vector<BeaconItem> GetAllBeacons() const;
    void OnBlueToothStateChanged(BluetoothLowEnergyState state);

    // QR camera.
    bool CheckIfCameraSupported();
    void InitQRCamera(const CameraViewTemplate& cameraView, Zorva::GameObject& container);
    void DeactivateQRCamera(Zorva::GameObject& container);
    void OnQRCodeCaptured(const std::string& text);

    void broadCastDebug(const std::string& line);

    // Stops ranging and the QR decoder and lets go of the devices' callbacks: the facade is done
    // (it is being replaced). Its own listeners stay.
    void Shutdown();

protected:
    void OnDestroy() override;

private:
    Zorva::IBeaconRanging& Ranging() const;
    Zorva::IPermissions& Permissions() const;
    Zorva::IQrCamera& Camera() const;
    void StopQRDecoder(QRCodeDecoderScript& decoder);

    Zorva::Subscription _rangingSubscription;
    Zorva::Subscription _stateSubscription;
    Zorva::Subscription _qrSubscription;
    Zorva::Ref<QRCodeDecoderScript> _qrSubscribedTo;
};

} // namespace quav::hardware::mobile
