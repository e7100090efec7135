#pragma once

#include "platform/fakes/MemoryKeyStore.h"
#include "platform/fakes/MemoryKeyValueStore.h"
#include "platform/fakes/RecordingAddressBook.h"
#include "platform/fakes/RecordingAnalytics.h"
#include "platform/fakes/RecordingAudioOutput.h"
#include "platform/fakes/RecordingBarcodeEncoder.h"
#include "platform/fakes/RecordingHttpService.h"
#include "platform/fakes/RecordingImageLoader.h"
#include "platform/fakes/RecordingQrCamera.h"
#include "platform/fakes/RecordingReachability.h"
#include "platform/fakes/RecordingScreenCapture.h"
#include "platform/fakes/RecordingSystem.h"
#include "platform/fakes/SimulatedBeaconRadio.h"
#include "platform/fakes/SimulatedLocation.h"
#include "platform/fakes/RecordingUserReportService.h"
#include "platform/services/AssetsFolder.h"
#include "platform/services/BeaconRanger.h"
#include "platform/services/SettablePermissions.h"

namespace Zorva {

class Runtime;

// A fake of every platform service, registered with a runtime in one line:
//   FakeServices& fakes = FakeServices::Install(runtime);
// The runtime keeps them as long as it lives, and polls the HTTP, reachability and barcode fakes and
// the device simulators at the start of each frame. A test that needs a real service (SQLite in a
// folder, libcurl against a server on loopback) registers it afterwards, in place of the fake.
class FakeServices {
public:
    static FakeServices& Install(Runtime& runtime);

    MemoryKeyValueStore Store;
    MemoryKeyStore Keys;
    RecordingHttpService Http;
    RecordingReachability Reachability;
    RecordingSystem System;
    RecordingAnalytics Analytics;
    RecordingAudioOutput Audio;
    RecordingImageLoader Images;
    RecordingBarcodeEncoder Barcodes;
    RecordingScreenCapture Screen;
    RecordingUserReportService Reports;
    AssetsFolder Assets;
    // Devices: beacon ranging over a simulated radio, a simulated position, permissions the test
    // sets (all granted at first) and a camera that reads the codes the test shows it.
    SimulatedBeaconRadio BeaconRadio;
    BeaconRanger Beacons;
    SimulatedLocation Location;
    SettablePermissions Permissions;
    RecordingQrCamera Camera{&Permissions};
    RecordingAddressBook Contacts;
};

} // namespace Zorva
