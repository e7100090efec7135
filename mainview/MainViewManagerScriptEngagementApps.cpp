// The engagement apps of the main view controller: the stored catalogue and the release rule.
#include "core/FeatureReleaseEnum.h"
#include "entities/engagement/EngagementApp.h"
#include "entities/engagement/EngagementAppStatus.h"
#include "mainview/MainViewManagerScript.h"

namespace Zorva {

std::vector<EngagementApp> MainViewManagerScript::GetAppsInfo() const {
    return GetPreference<std::vector<EngagementApp>>("EngagementApps", {});
}

bool MainViewManagerScript::DoesAppReleaseAllowEngagementAppStatus(EngagementAppStatus engagementAppStatus,
                                                                   bool allowRetired) const {
    auto* manager = ApplicationManagerScript::Instance();
    FeatureReleaseEnum release = manager ? manager->GetApplicationRelease() : FeatureReleaseEnum::Official;
    if (engagementAppStatus == EngagementAppStatus::Retired)
        return allowRetired;
    switch (release) {
    case FeatureReleaseEnum::Official:
    case FeatureReleaseEnum::StoreTester:
        return engagementAppStatus == EngagementAppStatus::Release;
    case FeatureReleaseEnum::Beta:
        return engagementAppStatus == EngagementAppStatus::Release ||
               engagementAppStatus == EngagementAppStatus::Beta;
    case FeatureReleaseEnum::Alpha:
    case FeatureReleaseEnum::Retired:
        return true;
    }
    return false;
}

} // namespace Zorva
