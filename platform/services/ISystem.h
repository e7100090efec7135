#pragma once

#include <string>

namespace Zorva {

// The operating system as the app sees it.
class ISystem {
public:
    virtual ~ISystem() = default;
    // Opens a web page, a "mailto:" link or a "tel://" link with the system's handler.
    virtual void OpenUrl(const std::string& url) = 0;
    virtual std::string DeviceModel() const = 0;
    virtual std::string PlatformName() const = 0;
    // The app's version as the platform reports it ("0.1.0").
    virtual std::string AppVersion() const = 0;
};

} // namespace Zorva
