#pragma once

#include "platform/services/ISystem.h"

#include <string>
#include <vector>

namespace Zorva {

// The operating system for tests: links are kept, not opened; the device reports what it is told.
class RecordingSystem final : public ISystem {
public:
    void OpenUrl(const std::string& url) override { OpenedUrls.push_back(url); }
    std::string DeviceModel() const override { return Model; }
    std::string PlatformName() const override { return Platform; }
    std::string AppVersion() const override { return Version; }

    std::vector<std::string> OpenedUrls;
    std::string Model;
    std::string Platform = "Desktop";
    std::string Version = "0";
};

} // namespace Zorva
