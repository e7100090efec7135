/*
 * Loads the saved permission answers on construction and writes the whole set back as JSON each
 * time Changed runs. An empty _path switches writing off, which is the case without a data folder
 * and while the answers are being loaded.
 */
#include "platform/desktop/permissions/DesktopPermissions.h"

#include "platform/base/Log.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Zorva {

namespace {

// An unknown name gives no state, so the constructor skips that entry and the permission keeps its
// default.
std::optional<PermissionState> StateNamed(const std::string& name) {
    for (PermissionState state : {PermissionState::Granted, PermissionState::Denied, PermissionState::Ask}) {
        if (name == PermissionStateName(state))
            return state;
    }
    return std::nullopt;
}

} // namespace

DesktopPermissions::DesktopPermissions(std::string dataDir) {
    DefaultState = PermissionState::Ask;
    if (dataDir.empty())
        return;
    _path = (std::filesystem::path(dataDir) / "permissions.json").string();
    std::ifstream in(_path);
    // With no file yet, _path stays set, so the first change creates it.
    if (!in)
        return;
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: broken text gives a discarded value, which is_object
    // rejects just as it does valid JSON such as [1].
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object()) {
        Log::Warning("The permission answers in " + _path +
                     " are not readable: every permission is asked again");
        return;
    }
    std::string path;
    path.swap(_path); // no writing while reading
    for (const auto& [name, value] : json.items()) {
        if (auto state = value.is_string() ? StateNamed(value.get<std::string>()) : std::nullopt)
            Set(name, *state);
    }
    _path.swap(path);
}

void DesktopPermissions::Changed() {
    if (_path.empty())
        return;
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [name, state] : Settings())
        json[name] = PermissionStateName(state);
    std::error_code error;
    // The error is not checked here, since a missing folder makes the stream below fail and that
    // is logged.
    std::filesystem::create_directories(std::filesystem::path(_path).parent_path(), error);
    std::ofstream out(_path, std::ios::trunc);
    out << json.dump(2) << "\n";
    if (!out)
        Log::Warning("The permission answers could not be kept in " + _path);
}

} // namespace Zorva
