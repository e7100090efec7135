#pragma once

#include "platform/base/Event.h"

#include <string_view>

namespace Kolvar {

// The game's two switches, kept in the platform's key-value store as ints: 1 is on, any other
// value is off, and a switch never set is on. Every set is written through at once and raises
// ChangedEvent.
class Settings {
public:
    static constexpr std::string_view MusicEnabledKey = "kolvar.settings.musicEnabled";
    static constexpr std::string_view ScreenButtonsEnabledKey = "kolvar.settings.screenButtonsEnabled";

    static bool MusicEnabled();
    static void SetMusicEnabled(bool enabled);
    static bool ScreenButonsEnabled();
    static void SetScreenButonsEnabled(bool enabled);

    // Raised after either switch is set.
    static inline Zorva::Event<> ChangedEvent;

private:
    static bool Read(std::string_view key);
    static void Write(std::string_view key, bool enabled);
};

} // namespace Kolvar
