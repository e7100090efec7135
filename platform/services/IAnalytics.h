#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Zorva {

// Analytics standard events. Fire and forget: a failure never reaches the caller.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void CustomEvent(const std::string& name) = 0;
    virtual void ScreenVisit(const std::string& screen) = 0;
    virtual void AchievementUnlocked(const std::string& name,
                                     const std::vector<std::pair<std::string, std::string>>& data) = 0;
    virtual void StoreOpened(const std::string& kind) = 0;
    // The crash and analytics reporting client's track event.
    virtual void TrackEvent(const std::string& text) = 0;
};

} // namespace Zorva
