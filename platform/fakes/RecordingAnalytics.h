#pragma once

#include "platform/services/IAnalytics.h"

#include <string>
#include <utility>
#include <vector>

namespace Zorva {

// Analytics that keeps what it was told.
class RecordingAnalytics final : public IAnalytics {
public:
    using Data = std::vector<std::pair<std::string, std::string>>;

    void CustomEvent(const std::string& name) override { Events.push_back("custom: " + name); }
    void ScreenVisit(const std::string& screen) override {
        Events.push_back("visit: " + screen);
        Visits.push_back(screen);
    }
    void AchievementUnlocked(const std::string& name, const Data& data) override {
        Events.push_back("achievement: " + name);
        AchievementData = data;
    }
    void StoreOpened(const std::string& kind) override { Events.push_back("store: " + kind); }
    void TrackEvent(const std::string& text) override { Tracked.push_back(text); }

    // Every standard event in order, as "custom: NAME", "visit: SCREEN", "achievement: NAME" or
    // "store: KIND".
    std::vector<std::string> Events;
    std::vector<std::string> Visits;
    // The data of the last achievement.
    Data AchievementData;
    std::vector<std::string> Tracked;
};

} // namespace Zorva
