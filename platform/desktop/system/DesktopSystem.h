#pragma once

#include "platform/services/ISystem.h"

#include <string>
#include <vector>

namespace Zorva {

// Hands links to xdg-open. With OpenExternally off (automation and tests) links are only
// recorded and logged, so no browser starts.
class DesktopSystem : public ISystem {
public:
    explicit DesktopSystem(bool openExternally) : _openExternally(openExternally) {}

    void OpenUrl(const std::string& url) override;
    std::string DeviceModel() const override;
    std::string PlatformName() const override { return "Linux"; }
    std::string AppVersion() const override;

    const std::vector<std::string>& OpenedUrls() const { return _opened; }
    // The link as it may be logged: scheme, host and path, without query or fragment.
    static std::string Describe(const std::string& url);

private:
    bool _openExternally;
    std::vector<std::string> _opened;
};

} // namespace Zorva
