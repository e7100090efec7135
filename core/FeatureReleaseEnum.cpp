/*
 * Reads a release channel from text and decides whether a feature of one channel shows in an app
 * of another.
 */
#include "core/FeatureReleaseEnum.h"

#include "platform/base/TextCase.h"

namespace Zorva {

FeatureReleaseEnum ParseFeatureRelease(std::string_view text) {
    std::string lower = ToLowerInvariant(text);
    if (lower == "retired")
        return FeatureReleaseEnum::Retired;
    if (lower == "alpha")
        return FeatureReleaseEnum::Alpha;
    if (lower == "beta")
        return FeatureReleaseEnum::Beta;
    if (lower == "storetester")
        return FeatureReleaseEnum::StoreTester;
    // Empty or misspelt text ends here too, and as a feature's channel Official shows in each app
    // channel.
    return FeatureReleaseEnum::Official;
}

// The order of the arguments matters: a Beta feature shows in an Alpha app, but an Alpha feature
// does not show in a Beta app.
bool IsVisibleInRelease(FeatureReleaseEnum featureChannel, FeatureReleaseEnum appChannel) {
    switch (featureChannel) {
    case FeatureReleaseEnum::Beta:
        return appChannel == FeatureReleaseEnum::Beta || appChannel == FeatureReleaseEnum::Alpha;
    case FeatureReleaseEnum::Alpha:
        return appChannel == FeatureReleaseEnum::Alpha;
    case FeatureReleaseEnum::Retired:
        return false;
    case FeatureReleaseEnum::Official:
    case FeatureReleaseEnum::StoreTester:
        return true;
    }
    return true;
}

} // namespace Zorva
