#include "game/view/Settings.h"

#include "platform/services/IKeyValueStore.h"
#include "platform/services/Services.h"

#include <charconv>
#include <map>
#include <optional>
#include <string>

namespace Kolvar {

namespace {

// Values set while no store is available, by key.
std::map<std::string, bool, std::less<>>& SessionValues() {
    static std::map<std::string, bool, std::less<>> values;
    return values;
}

// 1 is on; absent is on; anything else, including text that is not a number, is off.
bool IsOn(const std::optional<std::string>& stored) {
    if (!stored)
        return true;
    int value = 0;
    const char* first = stored->data();
    const char* last = first + stored->size();
    auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last && value == 1;
}

} // namespace

bool Settings::MusicEnabled() {
    return Read(MusicEnabledKey);
}

void Settings::SetMusicEnabled(bool enabled) {
    Write(MusicEnabledKey, enabled);
}

bool Settings::ScreenButonsEnabled() {
    return Read(ScreenButtonsEnabledKey);
}

void Settings::SetScreenButonsEnabled(bool enabled) {
    Write(ScreenButtonsEnabledKey, enabled);
}

void Settings::ResetSessionValues() {
    SessionValues().clear();
}

bool Settings::Read(std::string_view key) {
    if (Zorva::IKeyValueStore* store = Zorva::Services::Current().Store)
        return IsOn(store->Get(key));
    auto& values = SessionValues();
    auto found = values.find(key);
    return found == values.end() || found->second;
}

void Settings::Write(std::string_view key, bool enabled) {
    if (Zorva::IKeyValueStore* store = Zorva::Services::Current().Store)
        store->Set(key, enabled ? "1" : "0");
    else
        SessionValues()[std::string(key)] = enabled;
    ChangedEvent.Raise();
}

} // namespace Kolvar
