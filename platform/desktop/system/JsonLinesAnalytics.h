/*
 * Declares an analytics sink that keeps one append stream open for its lifetime and sends its
 * events through a single private writer.
 */
#pragma once

#include "platform/services/IAnalytics.h"

#include <fstream>
#include <string>

namespace Zorva {

// Analytics kept locally: one JSON object a line, {"time":…,"kind":…,"name":…[,"data":{…}]}.
class JsonLinesAnalytics : public IAnalytics {
public:
    explicit JsonLinesAnalytics(const std::string& path);

    void CustomEvent(const std::string& name) override;
    void ScreenVisit(const std::string& screen) override;
    void AchievementUnlocked(const std::string& name,
                             const std::vector<std::pair<std::string, std::string>>& data) override;
    void StoreOpened(const std::string& kind) override;
    void TrackEvent(const std::string& text) override;

private:
    // The default for data lets events without details omit it; the line then has no "data"
    // member.
    void Write(const std::string& kind, const std::string& name,
               const std::vector<std::pair<std::string, std::string>>& data = {});
    // Not guarded by a lock, so calls from several threads need outside ordering.
    std::ofstream _out;
};

} // namespace Zorva
