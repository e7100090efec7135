/*
 * Builds one set of fakes, registers each under its interface and polls those that need it from a
 * frame hook. The registry shares ownership of the whole set through Keep, so the bare pointers in
 * its entries and the returned reference stay valid as long as the registry does.
 */
#include "platform/fakes/FakeServices.h"

#include "platform/engine/Runtime.h"

#include <memory>

namespace Zorva {

FakeServices& FakeServices::Install(Runtime& runtime) {
    auto fakes = std::make_shared<FakeServices>();
    ServiceRegistry& services = runtime.Services();
    services.Keep(fakes);
    services.Register<IKeyValueStore>(fakes->Store);
    services.Register<IKeyStore>(fakes->Keys);
    services.Register<IHttpService>(fakes->Http);
    services.Register<IReachability>(fakes->Reachability);
    services.Register<ISystem>(fakes->System);
    services.Register<IAnalytics>(fakes->Analytics);
    services.Register<IAudioOutput>(fakes->Audio);
    services.Register<IImageLoader>(fakes->Images);
    services.Register<IBarcodeEncoder>(fakes->Barcodes);
    services.Register<IScreenCapture>(fakes->Screen);
    services.Register<IUserReportService>(fakes->Reports);
    services.Register<AssetsFolder>(fakes->Assets);
    // The ranger gets its radio from the same set, so tests that drive BeaconRadio are heard
    // through IBeaconRanging.
    fakes->Beacons.AddRadio(fakes->BeaconRadio);
    services.Register<IBeaconRanging>(fakes->Beacons);
    services.Register<ILocationService>(fakes->Location);
    services.Register<IPermissions>(fakes->Permissions);
    services.Register<IQrCamera>(fakes->Camera);
    services.Register<IAddressBook>(fakes->Contacts);
    FakeServices* installed = fakes.get();
    Runtime* owner = &runtime;
    // The hook polls the fakes themselves, not what is registered, so a fake that a test has
    // replaced is still polled. Bare pointers suffice, as the runtime keeps the set.
    runtime.AddFrameHook(FramePhase::Input, [installed, owner] {
        installed->Http.Poll();
        installed->Reachability.Poll();
        installed->Barcodes.Poll();
        installed->Permissions.Poll();
        installed->Beacons.Poll(owner->Time());
        installed->Location.Poll();
        installed->Camera.Poll();
        installed->Contacts.Poll();
    });
    return *installed;
}

} // namespace Zorva
