/*
 * Reads and writes two on/off switches through the key-value store and holds no copy of its own.
 * The getters go through Read and IsOn; the setters go through Write, which stores the value
 * before it raises ChangedEvent, so a listener that reads back gets the new one.
 */
#include "game/view/Settings.h"

#include "platform/engine/ServiceRegistry.h"
#include "platform/services/IKeyValueStore.h"

#include <charconv>
#include <optional>
#include <string>

namespace Kolvar {

namespace {

Zorva::IKeyValueStore& Store() {
    return Zorva::ServiceRegistry::Current().Get<Zorva::IKeyValueStore>();
}

// 1 is on; absent is on; anything else, including text that is not a number, is off.
bool IsOn(const std::optional<std::string>& stored) {
    if (!stored)
        return true;
    int value = 0;
    const char* first = stored->data();
    const char* last = first + stored->size();
    auto [end, error] = std::from_chars(first, last, value);
    // The whole text has to parse: "1" is on, but "1x" stops at the x and reads as off.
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

bool Settings::Read(std::string_view key) {
    return IsOn(Store().Get(key));
}

void Settings::Write(std::string_view key, bool enabled) {
    Store().Set(key, enabled ? "1" : "0");
    ChangedEvent.Raise();
}

} // namespace Kolvar
