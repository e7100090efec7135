#pragma once

#include <string_view>

namespace Zorva {

// Release channel of the app and of single features.
enum class FeatureReleaseEnum { Official = 0, Beta = 1, Alpha = 2, StoreTester = 3, Retired = 4 };

// "retired", "alpha", "beta", "storetester" in any case; anything else is Official.
FeatureReleaseEnum ParseFeatureRelease(std::string_view text);
// Whether a feature listed in the given channel shows in an app of the given channel.
bool IsVisibleInRelease(FeatureReleaseEnum featureChannel, FeatureReleaseEnum appChannel);

} // namespace Zorva
