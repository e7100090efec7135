// The engagement apps catalogue of the main view controller.
#include "core/ApplicationManagerScript.h"
#include "entities/account/AccountEntity.h"
#include "entities/engagement/EngagementApp.h"
#include "entities/engagement/EngagementAppStatus.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/base/Log.h"
#include "platform/json/ParameterDictionary.h"

namespace Zorva {

namespace {

// Keeps a stored catalogue of engagement apps and decides which app statuses the running release
// may show. GetEngagementApps refreshes the catalogue from the service and then has the tours
// gathered again, whether or not the download succeeded. GetAppsInfo reads only the stored copy,
// so it can be used before or during a refresh.
constexpr CloudOperation GetEngagementAppsCall{.ProgressTag = "GetApps",
                                               .UrlPreference = "GetEngagementApps"};
constexpr const char* StoredKey = "EngagementApps";

} // namespace

void MainViewManagerScript::GetEngagementApps() {
    // Read once, before the call is made; the filler below tests and sends this same account.
    auto account = StoredAccount();
    Ref<MainViewManagerScript> self(this);
    CallOperation<std::vector<EngagementApp>>(
        GetEngagementAppsCall,
        [self](std::shared_ptr<std::vector<EngagementApp>> apps) {
            MainViewManagerScript* controller = self.Get();
            if (!controller)
                return;
            // A failed call keeps the catalogue stored before, so what depends on it still works.
            if (apps)
                controller->SetPreference(StoredKey, *apps);
            else
                Log::Warning("Engagement apps not refreshed: the stored catalogue is kept");
            // The tours of the apps as they are now stored.
            controller->GatherTourDataItems();
        },
        [&](ParameterDictionary& parameters) {
            if (!account || account->Username.IsEmpty())
                return false;
            parameters.Set("Email", account->Username);
            return true;
        });
}

// Gives an empty list until a first download has been stored.
std::vector<EngagementApp> MainViewManagerScript::GetAppsInfo() const {
    return GetPreference<std::vector<EngagementApp>>(StoredKey, {});
}

// Each release admits its own stage and the more finished ones: a Beta app passes on Beta and
// Alpha releases but not on Official or StoreTester.
bool MainViewManagerScript::DoesAppReleaseAllowEngagementAppStatus(EngagementAppStatus engagementAppStatus,
                                                                   bool allowRetired) const {
    auto* manager = ApplicationManagerScript::Instance();
    // Without a manager the release is taken as Official, the strictest case, so unfinished apps
    // stay hidden.
    FeatureReleaseEnum release = manager ? manager->GetApplicationRelease() : FeatureReleaseEnum::Official;
    // Settled before the switch because the release plays no part: a retired app depends on
    // allowRetired alone, and that flag affects no other status.
    if (engagementAppStatus == EngagementAppStatus::Retired)
        return allowRetired;
    switch (release) {
    case FeatureReleaseEnum::Official:
    case FeatureReleaseEnum::StoreTester:
        return engagementAppStatus == EngagementAppStatus::Release;
    case FeatureReleaseEnum::Beta:
        return engagementAppStatus == EngagementAppStatus::Release ||
               engagementAppStatus == EngagementAppStatus::Beta;
    // A Retired release is as open as Alpha; this is the release of the application, not the
    // status of an engagement app.
    case FeatureReleaseEnum::Alpha:
    case FeatureReleaseEnum::Retired:
        return engagementAppStatus == EngagementAppStatus::Release ||
               engagementAppStatus == EngagementAppStatus::Beta ||
               engagementAppStatus == EngagementAppStatus::Alpha;
    }
    // Reached only for a release value outside the cases above, which then admits nothing.
    return false;
}

} // namespace Zorva
