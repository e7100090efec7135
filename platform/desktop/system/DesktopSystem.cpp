/*
 * Hands links to the desktop and reports the device model and app version. OpenUrl records and
 * logs a link before it decides whether to start xdg-open as a separate process.
 */
#include "platform/desktop/system/DesktopSystem.h"

#include "platform/base/Log.h"

#include <cstring>
#include <fstream>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <thread>

// Declared outside the namespace because it must name the C library's global variable; inside, it
// would be a different symbol.
extern char** environ;

namespace Zorva {

std::string DesktopSystem::Describe(const std::string& url) {
    // Cuts at whichever mark comes first: "/a/b?x=1#c" is cut at index 4 and gives "/a/b".
    auto cut = url.find_first_of("?#");
    return cut == std::string::npos ? url : url.substr(0, cut);
}

void DesktopSystem::OpenUrl(const std::string& url) {
    _opened.push_back(url);
    Log::Info("Opening link: " + Describe(url));
    if (!_openExternally)
        return;
    // The URL is one argument of xdg-open; no shell sees it.
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        Log::Warning("Link could not be opened: xdg-open is missing");
        return;
    }
    // A child that has exited stays a zombie until it is waited for. The detached thread does that
    // without blocking the caller, and holds its own copy of pid because the local ends with this
    // call.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

std::string DesktopSystem::AppVersion() const {
    return ZORVA_VERSION;
}

std::string DesktopSystem::DeviceModel() const {
    // Where the firmware name is missing or empty, the machine type from uname stands in for it.
    std::ifstream product("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    if (product && std::getline(product, model) && !model.empty())
        return model;
    utsname u{};
    return uname(&u) == 0 ? std::string(u.machine) : "Desktop";
}

} // namespace Zorva
